#pragma once

#include "Fixture.h"

namespace uitest {

// Puts into the folder's Txt/Slovar.txt a dictionary of about 100 MB that holds the anagrams of
// АННА (АНАН, НАНА), ПЕТРОВНА (ПЕНТРОВА) and ИВАНОВА (ВАНИОВА) first, then lines that match
// none of these words. It is written once per test program and linked into each folder.
void writeLongDictionary(const ProgramFolder& folder);

}  // namespace uitest
