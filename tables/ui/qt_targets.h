/*
 * Declares four adapters, two for list-like controls and two for text boxes. Each is built from
 * one Qt widget pointer that it stores and never deletes, so the widget has to outlive the
 * adapter. The Qt classes are only forward-declared, so code that includes this header sees no Qt
 * headers.
 */
#pragma once
// The Qt list, combo and text boxes seen through the table interfaces.
// Item data is kept in Qt::UserRole; texts pass as Latin-1.
#include "tables/list_target.h"
#include "tables/text_target.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace Tables {

// Item positions follow the list's own order, which may be sorted.
class ListWidgetTarget : public ListTarget {
public:
    explicit ListWidgetTarget(QListWidget* list) : list_(list) {}
    int AddItem(const std::string& text) override;
    void SetItemData(int index, int value) override;
    int ItemData(int index) const override;
    int ListCount() const override;
    int ListIndex() const override;
    void SetListIndex(int index) override;

private:
    QListWidget* list_;
};

// New items always go to the end of the combo.
class ComboBoxTarget : public ListTarget {
public:
    explicit ComboBoxTarget(QComboBox* combo) : combo_(combo) {}
    int AddItem(const std::string& text) override;
    void SetItemData(int index, int value) override;
    int ItemData(int index) const override;
    int ListCount() const override;
    int ListIndex() const override;
    void SetListIndex(int index) override;

private:
    QComboBox* combo_;
};

// SelStart reports the start of a selection or, if there is none, the cursor position.
class LineEditTarget : public TextTarget {
public:
    explicit LineEditTarget(QLineEdit* box) : box_(box) {}
    std::string Text() const override;
    void SetText(const std::string& text) override;
    int SelStart() const override;
    void SetSelStart(int start) override;
    int SelLength() const override;
    void SetSelLength(int length) override;

private:
    QLineEdit* box_;
};

// Positions and selection ends are clamped to the plain text's length before they reach the text
// cursor.
class PlainTextEditTarget : public TextTarget {
public:
    explicit PlainTextEditTarget(QPlainTextEdit* box) : box_(box) {}
    std::string Text() const override;
    void SetText(const std::string& text) override;
    int SelStart() const override;
    void SetSelStart(int start) override;
    int SelLength() const override;
    void SetSelLength(int length) override;

private:
    QPlainTextEdit* box_;
};

} // namespace Tables
