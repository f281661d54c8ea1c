#pragma once
// The small window shown while the DAT file is saved: passed to the writer
// as its notice, it shows itself for the save and hides afterwards.
#include "store/dat_writer.h"

#include <QWidget>

class QLabel;

class PleaseWait : public QWidget, public Declarations::SaveNotice {
    Q_OBJECT
public:
    explicit PleaseWait(QWidget* parent = nullptr);
    QString text() const;

    void saving(bool visible) override;

private:
    QLabel* label_;
};
