// Writes deadlock-cli's manual page with its synopsis made from the option
// table, as --help's forms are: copies the page, putting the synopsis under
// its ".SH SINOPSE" heading.
//   man_synopsis PAGE.in PAGE

#include <fstream>
#include <iostream>
#include <string>

#include "cli/options.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: man_synopsis PAGE.in PAGE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ofstream out(argv[2]);
    bool placed = false;
    for (std::string line; std::getline(in, line);) {
        out << line << '\n';
        if (line == ".SH SINOPSE") {
            out << cli::man_synopsis();
            placed = true;
        }
    }
    out.close();
    if (!in.eof() || !out || !placed) {
        std::cerr << "man_synopsis: " << argv[1] << " not read, " << argv[2] << " not written, or no .SH SINOPSE\n";
        return 1;
    }
    return 0;
}
