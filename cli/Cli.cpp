#include "cli/Cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ostream>

#include "cli/Commands.h"
#include "store/Text.h"

namespace cli {
namespace {

constexpr std::string_view ToolName = "narekon-cli";

// The parse error as one line, with the way to the help of the command it concerns.
std::string usageLine(const CLI::App& tool, const CLI::ParseError& error) {
    std::string what = error.what();
    std::replace(what.begin(), what.end(), '\n', ' ');
    // CLI11 tests for missing arguments before it looks at the words left over; an option it
    // does not know explains a missing argument best.
    for (const auto& word : tool.remaining(true)) {
        if (word.size() > 1 && word.front() == '-') {
            what = "unknown option " + word;
            break;
        }
    }
    if (error.get_name() == "ArgumentMismatch" && what.find(" required ") != std::string::npos)
        what = what.substr(0, what.find(':')) + " needs a value";
    std::string helpCommand(ToolName);
    if (auto chosen = tool.get_subcommands(); !chosen.empty()) {
        helpCommand += " " + chosen.front()->get_name();
    } else if (auto rest = tool.remaining(); !rest.empty() && !rest.front().starts_with('-')) {
        // A word where the command should be is no command.
        what = "unknown command \"" + rest.front() + "\"";
    } else if (what.starts_with("A subcommand")) {
        what = "no command given";
    }
    return std::string(ToolName) + ": " + what + " (usage: " + helpCommand + " --help)";
}

}  // namespace

void Context::write(std::string_view cp1251) const {
    if (utf8) {
        out << store::toUtf8(cp1251);
    } else {
        out.write(cp1251.data(), static_cast<std::streamsize>(cp1251.size()));
    }
}

int Context::fail(const std::string& message) const {
    warn(message);
    return ExitDataError;
}

void Context::warn(const std::string& message) const {
    err << ToolName << ": " << message << "\n";
}

int run(const std::vector<std::string>& argv, const std::string& executableDir, std::ostream& out,
        std::ostream& err) {
    std::string folder = executableDir;
    bool utf8 = false;

    CLI::App tool(
        "Нарекон, the encyclopedia of names, from the command line: the same "
        "collection and calculations as the program's windows.",
        std::string(ToolName));
    tool.add_option("--folder", folder, "The program folder (default: the folder of narekon-cli)")
        ->type_name("DIR");
    tool.add_flag("--utf8", utf8, "Print texts in UTF-8 rather than in Windows-1251");
    tool.set_version_flag("--version", std::string(ToolName) + " (Нарекон) " NAREKON_VERSION,
                          "Print the version and exit");
    tool.require_subcommand(1);
    // The tool's own options may follow the command too.
    tool.fallthrough();
    tool.get_formatter()->label("SUBCOMMAND", "COMMAND");

    auto all = commands();
    std::vector<std::pair<CLI::App*, Command*>> parsers;
    for (auto& command : all) {
        CLI::App* parser =
            tool.add_subcommand(std::string(command->name()), std::string(command->summary()));
        parser->group("Commands");
        command->declare(*parser);
        parsers.emplace_back(parser, command.get());
    }
    tool.footer("Run \"narekon-cli COMMAND --help\" for the arguments of a command.");

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(argv.rbegin(), argv.rend());
    try {
        tool.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << tool.help();  // the help of the command given, if any
        return ExitOk;
    } catch (const CLI::CallForAllHelp&) {
        out << tool.help("", CLI::AppFormatMode::All);
        return ExitOk;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << "\n";
        return ExitOk;
    } catch (const CLI::ParseError& error) {
        err << usageLine(tool, error) << "\n";
        return ExitUsage;
    }

    Context context{store::makeFolder(folder), utf8, out, err};
    for (auto& [parser, command] : parsers) {
        if (parser->parsed())
            return command->run(context);
    }
    return ExitUsage;  // not reached: a command is required
}

}  // namespace cli
