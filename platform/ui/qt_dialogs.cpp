/*
 * Backs the dialogs layer with Qt widgets. Each provider call opens a modal Qt box or file dialog
 * over the active window, then turns the outcome back into the layer's answer codes or UTF-8
 * strings. Every text first goes through toDisplay, so the CR LF line ends that callers write show
 * as single line breaks. The provider keeps no state between calls.
 */
#include "platform/ui/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace Dialogs {

QString toDisplay(const std::string& text)
{
    // The length is passed explicitly, so exactly size bytes are converted.
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // CR LF must be replaced first: replacing lone CR first would turn each CR LF into two breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

namespace {
class QtProvider : public Provider {
public:
    int messageBox(const std::string& text, int style, const std::string& title) override
    {
        QMessageBox box(QApplication::activeWindow());
        // An empty title falls back to the program's name.
        box.setWindowTitle(toDisplay(title.empty() ? std::string("Verivi") : title));
        box.setText(toDisplay(text));
        switch (iconOf(style)) {
        case Critical: box.setIcon(QMessageBox::Critical); break;
        case Question: box.setIcon(QMessageBox::Question); break;
        case Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Information: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        // Each Qt button paired with the answer the layer returns for it. The vector's order is
        // the order DefaultButton2 and DefaultButton3 index into.
        struct B {
            QMessageBox::StandardButton qt;
            int answer;
        };
        std::vector<B> buttons;
        switch (buttonsOf(style)) {
        case OKCancel: buttons = {{QMessageBox::Ok, OK}, {QMessageBox::Cancel, Cancel}}; break;
        case AbortRetryIgnore:
            buttons = {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}};
            break;
        case YesNoCancel:
            buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}};
            break;
        case YesNo: buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}}; break;
        case RetryCancel: buttons = {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}}; break;
        default: buttons = {{QMessageBox::Ok, OK}}; break;
        }
        QMessageBox::StandardButtons all;
        for (const B& b : buttons)
            all |= b.qt;
        box.setStandardButtons(all);
        // DefaultButton3 wins over DefaultButton2. For example, YesNo with DefaultButton2 picks
        // index 1, No. An index past the buttons, such as DefaultButton3 on OKCancel, leaves Qt's
        // own default.
        size_t def = (style & DefaultButton3) ? 2 : (style & DefaultButton2) ? 1 : 0;
        if (def < buttons.size())
            box.setDefaultButton(buttons[def].qt);
        // exec blocks in a local event loop until the box closes.
        box.exec();
        // The clicked widget is compared with the widget Qt made for each standard button, which
        // maps it back to the layer's answer.
        QAbstractButton* clicked = box.clickedButton();
        for (const B& b : buttons)
            if (clicked == box.button(b.qt))
                return b.answer;
        // Closed with Escape or the close button: the cancelling answer.
        switch (buttonsOf(style)) {
        case OKCancel:
        case YesNoCancel:
        case RetryCancel: return Cancel;
        case YesNo: return No;
        case AbortRetryIgnore: return Abort;
        default: return OK;
        }
    }

    InputResult inputBox(const std::string& prompt, const std::string& title, const std::string& d) override
    {
        // ok stays false when the dialog is cancelled. The text comes back as UTF-8 bytes either
        // way.
        bool ok = false;
        QString t = QInputDialog::getText(QApplication::activeWindow(), toDisplay(title), toDisplay(prompt),
                                          QLineEdit::Normal, toDisplay(d), &ok);
        QByteArray b = t.toUtf8();
        return {ok, std::string(b.constData(), static_cast<size_t>(b.size()))};
    }

    std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                        const std::string& filter) override
    {
        QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), toDisplay(title), toDisplay(folder),
                                                 toDisplay(filter));
        // An empty name means the dialog was cancelled, which becomes no value.
        if (f.isEmpty())
            return std::nullopt;
        return f.toStdString();
    }

    std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                        const std::string& fileName, const std::string& filter) override
    {
        QString start = toDisplay(folder);
        // The file name is joined to the folder with a slash, or stands alone when no folder is
        // given, so the dialog opens with it filled in.
        if (!fileName.empty())
            start = start.isEmpty() ? toDisplay(fileName) : start + "/" + toDisplay(fileName);
        QString f = QFileDialog::getSaveFileName(QApplication::activeWindow(), toDisplay(title), start,
                                                 toDisplay(filter), nullptr, QFileDialog::DontConfirmOverwrite);
        if (f.isEmpty())
            return std::nullopt;
        return f.toStdString();
    }

    void beep() override { QApplication::beep(); }
};
} // namespace

// Ownership passes to the caller.
std::unique_ptr<Provider> makeQtProvider() { return std::make_unique<QtProvider>(); }

} // namespace Dialogs
