#include "cli/Cli.h"

#include <ostream>

#include "cli/Commands.h"
#include "store/Text.h"

namespace cli {
namespace {

void printUsage(std::ostream& err) {
    err << "usage: narekon-cli [--folder DIR] [--utf8] COMMAND ARGS...\ncommands:\n";
    for (const auto& c : commands())
        err << "  " << c.name << " " << c.usage << "\n";
}

int usageError(std::ostream& err, const std::string& why) {
    err << "narekon-cli: " << why << "\n";
    printUsage(err);
    return ExitUsage;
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
    err << "narekon-cli: " << message << "\n";
    return ExitDataError;
}

int run(const std::vector<std::string>& argv, const std::string& executableDir, std::ostream& out,
        std::ostream& err) {
    std::string folder = executableDir;
    bool utf8 = false;
    size_t i = 0;
    for (; i < argv.size(); ++i) {
        if (argv[i] == "--folder") {
            if (i + 1 >= argv.size())
                return usageError(err, "--folder needs a directory");
            folder = argv[++i];
        } else if (argv[i] == "--utf8") {
            utf8 = true;
        } else if (argv[i].starts_with("--")) {
            return usageError(err, "unknown option " + argv[i]);
        } else {
            break;
        }
    }
    if (i >= argv.size())
        return usageError(err, "no command");
    const CommandInfo* command = nullptr;
    for (const auto& c : commands()) {
        if (argv[i] == c.name)
            command = &c;
    }
    if (command == nullptr)
        return usageError(err, "unknown command " + argv[i]);

    std::vector<std::string> args;
    for (size_t k = i + 1; k < argv.size(); ++k) {
        auto converted = store::fromUtf8(argv[k]);
        if (!converted) {
            return usageError(
                err, "argument \"" + argv[k] + "\" has a character without a Windows-1251 code");
        }
        args.push_back(std::move(*converted));
    }
    Context context{store::makeFolder(folder), utf8, out, err};
    int status = command->run(context, args);
    if (status == ExitUsage)
        printUsage(err);
    return status;
}

}  // namespace cli
