#include "eram_image.h"

#include <fstream>
#include <stdexcept>

EramImage::EramImage(int lines, const std::string& fill) : values_(size_t(lines), fill) {}

EramImage& EramImage::set(int offset, std::initializer_list<int> bytes)
{
    return set(offset, std::vector<int>(bytes));
}

EramImage& EramImage::set(int offset, const std::vector<int>& bytes)
{
    for (int b : bytes)
        values_.at(size_t(offset++)) = std::to_string(b);
    return *this;
}

EramImage& EramImage::value(int offset, const std::string& lineValue)
{
    values_.at(size_t(offset)) = lineValue;
    return *this;
}

EramImage& EramImage::chars(int offset, const std::string& text)
{
    for (unsigned char c : text)
        values_.at(size_t(offset++)) = std::to_string(int(c));
    return *this;
}

EramImage& EramImage::word(int offset, int v) { return set(offset, {v & 0xFF, (v >> 8) & 0xFF}); }

std::string EramImage::text(const std::string& eol) const
{
    std::string out;
    out.reserve(values_.size() * 10);
    for (size_t i = 0; i < values_.size(); ++i)
        out += std::to_string(i) + "," + values_[i] + eol;
    return out;
}

void EramImage::write(const std::string& path, const std::string& eol) const
{
    std::ofstream f(path, std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot write " + path);
    f << text(eol);
}
