#pragma once

#include <string_view>

#include "store/Literal.h"

// The fixed pieces the pages are assembled from. Every byte counts: the stray quote of
// RootNameOpen and the missing semicolons of the "&nbsp" spacers are the program's own and kept.
namespace article {

using store::operator""_cpv;

constexpr std::string_view CenterHeadingOpen =
    "<p align=\"center\" style=\"text-indent: 0; margin-top: 0; margin-bottom: 0\"> <b>"_cpv;
constexpr std::string_view CenterSpacer =
    "<p align=\"center\" style=\"text-indent: 0; margin-top: 0; margin-bottom: 0\">&nbsp</p>"_cpv;
constexpr std::string_view OriginOpen =
    "<p align=\"justify\" style=\"text-indent: 0; margin-top: 0; margin-bottom: 0\"> <b>Происхождение: </b>"_cpv;
constexpr std::string_view JustifySpacerShort =
    "<p align=\"justify\" style=\"text-indent: 0; margin-top: 0; margin-bottom: 0\">&nbsp</p>"_cpv;
constexpr std::string_view MeaningOpen =
    "<p align=\"justify\" style=\"text-indent: 0; margin-top: 0; margin-bottom: 0\"><b>Значение: </b>"_cpv;
constexpr std::string_view NameDaysJoint = "<br><br><b>Именины (новый стиль в скобках): </b>"_cpv;
constexpr std::string_view NameDaysOpen =
    "<p align=\"justify\" style=\"text-indent: 0; margin-top: 0; margin-bottom: 0\"><b>Именины (новый стиль в скобках): </b>"_cpv;
constexpr std::string_view JustifyOpen =
    "<p align=\"justify\" style=\"text-indent: 0; margin-top: 0; margin-bottom: 0\">"_cpv;
constexpr std::string_view JustifySpacer =
    "<p align=\"justify\" style=\"text-indent: 0; margin-top: 0; margin-bottom: 0\">&nbsp;</p>"_cpv;
constexpr std::string_view BodyBreak =
    " </p> <p align=\"justify\" style=\"text-indent: 0; margin-top: 0; margin-bottom: 0\"> &nbsp;&nbsp;&nbsp; "_cpv;
constexpr std::string_view SignatureBreak =
    " </p> <p align=\"justify\" style=\"text-indent: 0; margin-top: 0; margin-bottom: 0\">"_cpv;
constexpr std::string_view RootNameOpen =
    "<p align=\"justify\" margin-top: 0; margin-bottom: 0\"><b>Теософский корень имени </b>(отражает Душу): "_cpv;
constexpr std::string_view RootVowelsOpen =
    "<br><b>Теософский корень гласных </b>(отражает сокрытый Дух): <b>"_cpv;
constexpr std::string_view RootConsonantsOpen =
    "<br><b>Теософский корень согласных </b>(отражает тело): <b>"_cpv;
constexpr std::string_view SignaturesOpen = "<b>Сигнатуры к числу т. к. "_cpv;
constexpr std::string_view PhraseOpen = "<b>Имя как фраза: </b>"_cpv;
constexpr std::string_view PhraseCredit = "<br>Пояснения можно найти здесь: \"<a href=\""_cpv;
constexpr std::string_view PhraseLinkEnd =
    "Help/Ts.htm\" target=\"_blank\">Тайна Слова</a>\".</p>"_cpv;
constexpr std::string_view LettersOpen = "<b>Интерпретация значения букв: </b>"_cpv;
constexpr std::string_view LettersCredit =
    "<br>Интерпретация букв предоставлена Борзянко О. Л., статья: \"<a href=\""_cpv;
constexpr std::string_view LettersLinkEnd =
    "Help/Chtovim.htm\" target=\"_blank\">Что в имени тебе моем?</a>\".</p>"_cpv;

}  // namespace article
