/*
 * Builds two small dialogs, each a vertical column of text labels followed by an OK button that
 * accepts the dialog. The About box takes the program title and version label from the version
 * module; the company window shows fixed text only.
 */
#include "shell/ui/about.h"

#include "shell/version.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The label is created without a parent; adding it to the layout gives it the layout's widget as
// parent, which then owns and deletes it.
QLabel* addLabel(QVBoxLayout* layout, const char* name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    layout->addWidget(l);
    return l;
}
} // namespace

About::About(QWidget* parent) : QDialog(parent)
{
    // Object names set here let findChild locate the dialog and each of its widgets by name.
    setObjectName("About");
    setWindowTitle("About Verivi Programmer");
    auto* layout = new QVBoxLayout(this);
    addLabel(layout, "lblProductName", QString(Version::ProgramTitle) + " VU40 Programmer");
    addLabel(layout, "lblVersion", QString::fromStdString(Version::Label()));
    addLabel(layout, "lblWeb", "https://www.raduva.example");
    addLabel(layout, "lblDisclaimer", "Copyright \u00A9 Raduva. All rights reserved.");
    auto* ok = new QPushButton("OK");
    ok->setObjectName("OK");
    // Made the default button, so Enter accepts the About box; the company window's OK is not made
    // default.
    ok->setDefault(true);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

Company::Company(QWidget* parent) : QDialog(parent)
{
    setObjectName("Company");
    setWindowTitle("Company Information");
    auto* layout = new QVBoxLayout(this);
    addLabel(layout, "lblCompany", "Raduva");
    addLabel(layout, "lblProduct", "Verivi, the VU40 repeater controller programmer");
    auto* ok = new QPushButton("OK");
    ok->setObjectName("OK");
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
