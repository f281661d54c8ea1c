#pragma once
// Builds memory-image files for the decoder tests: one line per memory byte,
// "offset,value", every byte a chosen fill value unless set otherwise.
#include <initializer_list>
#include <string>
#include <vector>

class EramImage {
public:
    explicit EramImage(int lines = 4054, const std::string& fill = "0");

    int size() const { return int(values_.size()); }
    // Sets the line values from offset on.
    EramImage& set(int offset, std::initializer_list<int> bytes);
    EramImage& set(int offset, const std::vector<int>& bytes);
    EramImage& value(int offset, const std::string& lineValue);
    // The character codes of text from offset on.
    EramImage& chars(int offset, const std::string& text);
    // Little-endian word.
    EramImage& word(int offset, int v);
    const std::string& at(int offset) const { return values_.at(size_t(offset)); }

    // The file's text with the given line end after every line.
    std::string text(const std::string& eol = "\r\n") const;
    // Writes text(eol) to path.
    void write(const std::string& path, const std::string& eol = "\r\n") const;

private:
    std::vector<std::string> values_;
};

// An image with an ordinary value in every area of the memory map, which
// decodes and loads with an empty validation report. 4054 lines, or 4488
// with the extended macros of external EEPROM.
EramImage CompleteEramImage(int lines);
