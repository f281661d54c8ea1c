#pragma once
// What the insert-at-caret operations need of a text box: its text, the caret
// (characters before it, from 0) and the length of the selection after it.
// Texts are Latin-1 bytes, one byte per character.
#include <string>

namespace Tables {

class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual int SelStart() const = 0;
    virtual void SetSelStart(int start) = 0;
    virtual int SelLength() const = 0;
    virtual void SetSelLength(int length) = 0;
};

} // namespace Tables
