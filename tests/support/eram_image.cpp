/*
 * Builds a memory image as one string per line, so it can be written out as "offset,value" text.
 * Every line starts with the fill value. The set, chars and word setters overwrite values from an
 * offset on and return the image for chaining. CompleteEramImage uses the setters and two local
 * repeat helpers to lay out contiguous blocks, each starting where the last ended.
 */
#include "eram_image.h"

#include <fstream>
#include <stdexcept>

EramImage::EramImage(int lines, const std::string& fill) : values_(size_t(lines), fill) {}

EramImage& EramImage::set(int offset, std::initializer_list<int> bytes) { return set(offset, std::vector<int>(bytes)); }

// at() throws std::out_of_range for an offset past the last line. So a run that overflows the
// image fails, keeping the writes that came before it.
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

// Each character goes through unsigned char, so bytes above 127 give 128 to 255 rather than
// negative numbers.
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
    // Binary mode writes eol exactly as given, so tests can choose between CRLF and LF files.
    std::ofstream f(path, std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot write " + path);
    f << text(eol);
}

static void Each(EramImage& image, int offset, int count, std::initializer_list<int> bytes)
{
    for (int i = 0; i < count; ++i)
        image.set(offset + i * int(bytes.size()), bytes);
}

// Writes count consecutive little-endian words, two lines each.
static void Words(EramImage& image, int offset, int count, int value)
{
    for (int i = 0; i < count; ++i)
        image.word(offset + 2 * i, value);
}

EramImage CompleteEramImage(int lines)
{
    EramImage m(lines);
    m.chars(0, "12").chars(4, "*9").set(10, {1});
    m.set(11, {50, 60, 70, 5, 6, 7, 8, 9, 10}).set(20, {10, 10, 10, 15, 15, 15}).set(26, {1, 1, 1, 0, 0, 0});
    Each(m, 32, 3, {5, 0});
    m.set(38, {1, 1, 1});
    Words(m, 41, 3, 250);
    m.set(47, {1, 0, 0, 0, 1, 1, 1, 0}).word(55, 100).set(57, {0, 0, 0});
    m.chars(60, "001090").set(67, {1, 1, 1, 1, 1, 1, 0, 0, 0});
    m.chars(76, "1234").chars(85, "5678").chars(94, "90AB");
    m.set(103, {0, 0, 0});
    Words(m, 106, 3, 800);
    m.word(112, 0).word(114, 1000).word(116, 1200);
    m.set(118, {20, 20, 20, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1});
    m.set(136, {0, 0, 0, 1, 1, 1});
    Words(m, 142, 3, 60);
    m.set(148, {30, 30, 30, 0, 0, 0, 10, 10, 10, 1, 1, 1});
    Words(m, 160, 3, 180);
    m.set(166, {1, 1, 1, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).word(184, 500);
    // Meters, their calibration and alarms.
    m.set(186, {224, 0, 62, 0, 227, 0, 101, 0, 150, 0, 176, 0, 0, 0, 224, 0});
    Words(m, 202, 8, 0);
    Words(m, 218, 8, 0);
    Words(m, 234, 8, 100);
    Words(m, 250, 8, 1000);
    m.set(266, {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 0, 1, 2, 0, 1, 2});
    Each(m, 282, 8, {0, 0, 128, 63});
    m.set(314, {11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25});
    // These three repeats end exactly where the next begins: 328 + 3 × 15 = 373, 373 + 3 × 15 =
    // 418, and 418 + 9 × 22 = 616.
    Each(m, 328, 3, {91, 21, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Each(m, 373, 3, {21, 91, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Each(m, 418, 9, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Scheduler and courtesy tones.
    for (int s = 0; s < 40; ++s)
        m.set(616 + s, {1 + s % 7})
            .set(656 + s, {s % 12 + 1})
            .set(696 + s, {s % 24})
            .set(736 + s, {s % 60})
            .set(776 + s, {1 + s % 90});
    // The blocks chain on: 856 + 160 = 1016, 1016 + 80 = 1096, and 1096 + 80 = 1176.
    Words(m, 856, 80, 1000);
    Words(m, 1016, 40, 100);
    Words(m, 1096, 40, 200);
    // Remote setup, DTMF memories, recorder, timers, message macros.
    m.set(1176, {1, 0, 5}).chars(1179, "*7").set(1186, {0, 1, 100, 100});
    Each(m, 1190, 20, {49, 50, 51, 0, 0, 0, 0, 0, 0, 0, 0});
    Each(m, 1410, 64, {10});
    Each(m, 1474, 20, {1});
    Words(m, 1494, 20, 5);
    m.set(1534, {0});
    Each(m, 1535, 10, {1});
    Words(m, 1545, 3, 30);
    m.set(1551, {1, 0});
    Words(m, 1553, 6, 60);
    Each(m, 1565, 6, {30});
    m.chars(1571, "99");
    Each(m, 1576, 40, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0});
    // Identifier extras, macros and codes.
    m.set(1976, {1, 2, 3, 0, 0, 0, 4, 5, 6});
    Each(m, 1985, 40, {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Each(m, 2625, 40, {0x21, 0x43, 0, 0, 0});
    Each(m, 2825, 50, {5, 0, 0, 0, 0, 0, 0});
    Each(m, 3175, 50, {0x65, 0, 0, 0, 0});
    // Ports, codes, tail messages, memories, regeneration, pending identifiers.
    Each(m, 3425, 90, {1});
    Words(m, 3515, 3, 10);
    m.set(3521, {1, 1, 1, 0}).chars(3525, "5").chars(3531, "*99").chars(3536, "D").word(3538, 5).set(3540, {1});
    m.set(3541, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 1, 1});
    Words(m, 3553, 3, 10);
    m.set(3559, {3, 3, 3});
    for (int i = 0; i < 10; ++i)
        m.chars(3562 + 8 * i, "1465202");
    Each(m, 3642, 10, {12});
    Each(m, 3652, 10, {1});
    m.set(3662, {23, 40}).chars(3664, "#").set(3670, {0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 1, 1, 1, 10, 10, 10, 0});
    m.chars(3688, "*8").chars(3695, "*9").set(3702, {13, 12, 41, 42});
    m.chars(3706, "*1").chars(3712, "*2").chars(3718, "*3");
    Each(m, 3724, 9, {1});
    Each(m, 3733, 9, {190, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Recorder chip, statistics, RSSI, daylight saving, extended macros.
    m.set(3931, {5});
    Each(m, 3932, 64, {20});
    Each(m, 3996, 3, {0, 0, 72, 66});
    Each(m, 4008, 3, {1, 1, 0, 0});
    m.set(4020, {0, 10, 10, 10, 90, 90, 90});
    Each(m, 4027, 15, {2});
    m.chars(4042, "031").chars(4046, "112").set(4050, {2, 0, 1, 2});
    // Offsets from 4098 on exist only in the longer image. The last block ends at 4413 + 15 × 5 =
    // 4488, its exact size.
    if (lines <= 4054)
        return m; // no external EEPROM: no extended macros
    Each(m, 4098, 15, {7, 255, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Each(m, 4413, 15, {0x87, 0, 0, 0, 0});
    return m;
}
