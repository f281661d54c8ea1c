/*
 * Each adapter forwards the ListTarget or TextTarget calls to the Qt control it points to. Texts
 * are converted to and from Latin-1 at this boundary, so characters outside Latin-1 come back
 * changed from FromQt. Item data is stored in Qt::UserRole, so ItemData reads back whatever
 * SetItemData stored there.
 */
#include "tables/ui/qt_targets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace Tables {

namespace {
QString ToQt(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
std::string FromQt(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
} // namespace

int ListWidgetTarget::AddItem(const std::string& text)
{
    auto* item = new QListWidgetItem(ToQt(text));
    list_->addItem(item); // a sorting list puts it at its sorted place
    // The row is looked up from the item itself, because on a sorting list the new item need not
    // be last.
    return list_->row(item);
}

void ListWidgetTarget::SetItemData(int index, int value)
{
    // An index with no item is ignored here. ItemData returns 0 for such an index.
    if (QListWidgetItem* item = list_->item(index))
        item->setData(Qt::UserRole, value);
}

int ListWidgetTarget::ItemData(int index) const
{
    const QListWidgetItem* item = list_->item(index);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

int ListWidgetTarget::ListCount() const { return list_->count(); }
int ListWidgetTarget::ListIndex() const { return list_->currentRow(); }
void ListWidgetTarget::SetListIndex(int index) { list_->setCurrentRow(index); }

int ComboBoxTarget::AddItem(const std::string& text)
{
    combo_->addItem(ToQt(text));
    // addItem appends, so the new item sits at count-1.
    return combo_->count() - 1;
}

void ComboBoxTarget::SetItemData(int index, int value) { combo_->setItemData(index, value, Qt::UserRole); }
int ComboBoxTarget::ItemData(int index) const { return combo_->itemData(index, Qt::UserRole).toInt(); }
int ComboBoxTarget::ListCount() const { return combo_->count(); }
int ComboBoxTarget::ListIndex() const { return combo_->currentIndex(); }
void ComboBoxTarget::SetListIndex(int index) { combo_->setCurrentIndex(index); }

std::string LineEditTarget::Text() const { return FromQt(box_->text()); }
void LineEditTarget::SetText(const std::string& text) { box_->setText(ToQt(text)); }

int LineEditTarget::SelStart() const
{
    // Without a selection, selectionStart is -1, so the cursor position stands in for the caret.
    return box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
}

void LineEditTarget::SetSelStart(int start) { box_->setCursorPosition(start); }
int LineEditTarget::SelLength() const { return box_->hasSelectedText() ? box_->selectionLength() : 0; }

void LineEditTarget::SetSelLength(int length)
{
    // With a selection, SelStart is where that selection begins. setSelection then selects length
    // characters from there. A length of 0 or less just places the cursor there, dropping any
    // selection.
    const int start = SelStart();
    if (length > 0)
        box_->setSelection(start, length);
    else
        box_->setCursorPosition(start);
}

std::string PlainTextEditTarget::Text() const { return FromQt(box_->toPlainText()); }
void PlainTextEditTarget::SetText(const std::string& text) { box_->setPlainText(ToQt(text)); }
int PlainTextEditTarget::SelStart() const { return box_->textCursor().selectionStart(); }

void PlainTextEditTarget::SetSelStart(int start)
{
    QTextCursor cursor = box_->textCursor();
    // The position is clamped to the plain text's length before it reaches the cursor.
    cursor.setPosition(std::clamp(start, 0, static_cast<int>(box_->toPlainText().size())));
    box_->setTextCursor(cursor);
}

int PlainTextEditTarget::SelLength() const
{
    const QTextCursor cursor = box_->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void PlainTextEditTarget::SetSelLength(int length)
{
    QTextCursor cursor = box_->textCursor();
    const int start = cursor.selectionStart();
    // Example: with 10 characters of text, start 8 and length 5, the end is clamped to 10, so only
    // 2 characters get selected. The anchor is set at start, then the cursor moves to end with
    // KeepAnchor.
    const int end = std::clamp(start + std::max(length, 0), 0, static_cast<int>(box_->toPlainText().size()));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    box_->setTextCursor(cursor);
}

} // namespace Tables
