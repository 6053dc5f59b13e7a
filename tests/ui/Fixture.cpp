#include "Fixture.h"

#include <fstream>

#include "store/Files.h"
#include "store/ListFile.h"
#include "store/Text.h"
#include "ui/Ab.h"
#include "ui/AddN.h"
#include "ui/FindN.h"
#include "ui/Name.h"
#include "ui/NameList.h"
#include "ui/Nast.h"

namespace uitest {

std::string cp(const char* utf8Text) {
    return store::fromUtf8(utf8Text).value();
}

QString qs(const std::string& cp1251) {
    return QString::fromStdU16String(store::toUtf16(cp1251));
}

ProgramFolder::ProgramFolder() {
    m_path = std::filesystem::path(m_dir.path().toStdString());
    std::filesystem::create_directories(m_path / "Txt");
    std::filesystem::create_directories(m_path / "Help");
}

store::SettingsList ProgramFolder::quietSettings() {
    store::SettingsList settings;
    for (int line : {store::SettingsLine::Signatures, store::SettingsLine::LinkLimitSwitch,
                     store::SettingsLine::Letters, store::SettingsLine::WordAsPhrase}) {
        settings.setLine(line, "0");
    }
    settings.setLine(store::SettingsLine::RootSwitch, "");
    settings.setLine(store::SettingsLine::MaintainerEmail, "names@example.org");
    settings.setLine(store::SettingsLine::WebAddress, "https://names.example.org/");
    return settings;
}

void ProgramFolder::writeSettings(const store::SettingsList& settings) const {
    (void)settings.save(file("Nast.txt"));
}

void ProgramFolder::writeNames(const std::vector<std::string>& utf8Names) const {
    store::NameTable table;
    for (const auto& name : utf8Names) {
        table.appendRow({cp(name.c_str()), cp("Значение имени."), cp("1 января (14 января)"),
                         cp("Греческое"), ""});
    }
    writeTable(table);
}

void ProgramFolder::writeTable(const store::NameTable& table) const {
    (void)store::saveNameTable(file("Txt/NewImia.txt"), table);
}

void ProgramFolder::writeSideLists() const {
    (void)store::saveListFile(file("SI.txt"), {cp("Вера")});
    (void)store::saveListFile(file("Snum.txt"), store::builtInPlanets());
    (void)store::saveListFile(file("Box.txt"), {cp("Греческое")});
}

void ProgramFolder::writeBytes(const std::string& relative, const std::string& bytes) const {
    std::ofstream(file(relative), std::ios::binary) << bytes;
}

std::string ProgramFolder::readBytes(const std::string& relative) const {
    auto content = store::readWholeFile(file(relative));
    return content ? content.value() : std::string();
}

Program::Program(const std::filesystem::path& folder, std::int64_t freeSpace) {
    auto fakeView = std::make_unique<FakeWebView>();
    view = fakeView.get();
    nameF = std::make_unique<ui::TNameF>(
        store::makeFolder(folder), std::move(fakeView), dialogs, shell,
        [freeSpace](const std::filesystem::path&) { return freeSpace; });
    findNam = std::make_unique<ui::TFindNam>(*nameF);
    addNF = std::make_unique<ui::TAddNF>(*nameF);
    form5 = std::make_unique<ui::TForm5>(*nameF);
    nastF = std::make_unique<ui::TNastF>(*nameF);
    nameF->setSecondaryWindows(findNam.get(), addNF.get(), form5.get(), nastF.get());
}

Program::~Program() {
    nastF.reset();
    form5.reset();
    addNF.reset();
    findNam.reset();
    nameF.reset();
}

void Program::start() {
    nameF->show();
    view->completeNavigation();
}

std::vector<std::string> utf8(const std::vector<std::string>& cp1251) {
    std::vector<std::string> result;
    for (const auto& text : cp1251)
        result.push_back(store::toUtf8(text));
    return result;
}

std::vector<std::string> listNames(ui::TNameF& nameF) {
    return utf8(nameF.nameList().names());
}

std::string selectedUtf8(ui::TNameF& nameF) {
    auto name = nameF.selectedName();
    return name ? store::toUtf8(*name) : std::string("(none)");
}

}  // namespace uitest
