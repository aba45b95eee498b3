#pragma once
// Text kept aside in an unnamed temporary file until it is wanted, so that
// memory stays flat however much there is.

#include <cstdio>
#include <string>

#include "output.h"

namespace cli {

class Spool {
public:
    Spool();
    ~Spool();
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    // The errno of the first failure, 0 while none.
    int error() const { return error_; }

    // The buffer that goes into the file next; append to it freely.
    std::string& buffer() { return buffer_; }
    void flush_if_full() {
        if (buffer_.size() >= 64 * 1024) flush();
    }

    // The file, everything written into it and read from its start; -1 once
    // anything was lost.
    int rewound();

    // Appends everything spooled to the output; false when it was lost.
    bool copy_to(Output& out);

private:
    void flush();

    std::FILE* file_;
    int error_;
    std::string buffer_;
};

}  // namespace cli
