#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace imprinttest {

/// A program run for a check: its standard output and exit status. The arguments are quoted
/// one by one for the shell, so a path with spaces or quotes stays one argument.
struct ToolRun {
    int status = -1;
    std::string output;

    static std::string quoted(const std::string& argument) {
        std::string out = "'";
        for (char c : argument) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }

    static ToolRun of(const std::vector<std::string>& arguments) {
        std::string command;
        for (const auto& argument : arguments) command += quoted(argument) + " ";
        command += "2>&1";
        ToolRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, read);
        const int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return run;
    }

    /// True when the program is on the path.
    static bool available(const std::string& program) { return of({"sh", "-c", "command -v " + quoted(program)}).status == 0; }
};

}  // namespace imprinttest
