/*
 * Installs an event filter on a widget at most once. It drops key presses and input-method commits
 * whose text holds anything but digits and control characters. A dynamic property on the widget
 * records that the filter is already installed. The filter is parented to the box, so Qt deletes
 * it together with the box.
 */
#include "tables/input_checks.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace {

// Refuses typed text holding anything but 0-9. Editing keys, shortcuts and
// pasting pass: the box's value is checked when it is validated anyway.
class NumericOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Chords with Ctrl, Alt or Meta pass untouched, so a paste shortcut is not filtered
            // here.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                return false;
            return !Acceptable(key->text());
        }
        if (event->type() == QEvent::InputMethod) {
            const auto* input = static_cast<QInputMethodEvent*>(event);
            return !Acceptable(input->commitString());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool Acceptable(const QString& typed)
    {
        for (QChar c : typed) {
            const char16_t u = c.unicode();
            if (u >= u'0' && u <= u'9')
                continue;
            // A key with empty text, such as an arrow or Home, also passes, because the loop never
            // runs.
            if (u < 0x20 || u == 0x7f) // backspace, delete, return, tab
                continue;
            return false;
        }
        return true;
    }
};

} // namespace

namespace Declarations {

void SetNumericOnly(QWidget* box)
{
    static const char* const marker = "numericOnly";
    // A null box, or one already marked, returns before anything is installed.
    if (box == nullptr || box->property(marker).toBool())
        return;
    box->setProperty(marker, true);
    box->installEventFilter(new NumericOnlyFilter(box));
    box->update();
}

} // namespace Declarations
