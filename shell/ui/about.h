#pragma once
#include <QDialog>

// The About box.
class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);
};

// The maker's information window.
class Company : public QDialog {
    Q_OBJECT
public:
    explicit Company(QWidget* parent = nullptr);
};
