/*
 * Shows a frameless splash window of centred text lines. After a single two-second tick it calls
 * the given callback to open the main window, then closes, and closing deletes it.
 */
#include "shell/ui/splash.h"

#include "shell/version.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// A pointSize of 0 keeps the label's default font; any positive size also makes the font bold.
QLabel* addLabel(QVBoxLayout* layout, const char* name, const QString& text, int pointSize = 0)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    if (pointSize > 0) {
        QFont f = l->font();
        f.setPointSize(pointSize);
        f.setBold(true);
        l->setFont(f);
    }
    layout->addWidget(l);
    return l;
}
} // namespace

Splash::Splash(std::function<void()> showMain, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), showMain_(std::move(showMain))
{
    setObjectName("Splash");
    // Closing deletes the splash, so no pointer to it may be kept past the timer's tick.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* logo = addLabel(layout, "imgLogo", "VU40", 36);
    logo->setFrameShape(QFrame::Box);
    // The title and version labels start blank; Form_Load fills them after the timer has started.
    lblProductName_ = addLabel(layout, "lblProductName", QString(), 20);
    addLabel(layout, "lblCompanyProduct", "VU40 Programmer", 12);
    lblVersion_ = addLabel(layout, "lblVersion", QString());
    addLabel(layout, "lblPlatform", "Linux");
    addLabel(layout, "lblCompany", "Raduva");
    addLabel(layout, "lblCopyright", "Copyright \u00A9 Raduva. All rights reserved.");

    timer_.setInterval(2000);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Splash::Timer1_Timer);
    timer_.start();
    Form_Load();
}

void Splash::Form_Load()
{
    show();
    setFocus();
    lblVersion_->setText(QString::fromStdString(Version::Label()));
    lblProductName_->setText(Version::ProgramTitle);
}

void Splash::Timer1_Timer()
{
    // With an empty callback the splash only closes.
    if (showMain_)
        showMain_();
    // A single-shot timer has already stopped when it fires; the stop matters only when
    // Timer1_Timer runs some other way.
    timer_.stop();
    close();
}
