// Velmora: what the program hands Qt of its command line.
#pragma once

namespace velmora
{

// The program reads no command line. Qt acts on options of its own (-stylesheet reads a file,
// -qwindowtitle renames the window, -platform picks another window system), so it is given the
// program's name and nothing else, and any arguments are ignored without a word. Qt keeps a
// reference to `argc`: this must outlive the QApplication built from it.
struct ToolkitArguments {
    ToolkitArguments(int count, char **values)
        : argv{count > 0 && values[0] ? values[0] : fallbackName, nullptr}
    {
    }
    ToolkitArguments(const ToolkitArguments &) = delete;
    ToolkitArguments &operator=(const ToolkitArguments &) = delete;

    int argc = 1;
    char *argv[2];

  private:
    // For a program started with an empty argument list.
    static inline char fallbackName[] = "velmora";
};

} // namespace velmora
