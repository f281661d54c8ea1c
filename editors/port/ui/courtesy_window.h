#pragma once
// The Courtesy Tones editor window: the tone selector and the sixteen boxes
// of the tone on show, with Preview, Cancel Changes and Apply. The boxes
// edit whichever tone is chosen, so they are wired to the model by hand
// (the model holds all ten tones); the tabs "Port 2" and "Port 3" are
// switched off, as every tone is edited in the pool.
#include "editors/port/courtesy_model.h"
#include "editors/ui/editor_view.h"

#include <array>

class QComboBox;
class QLineEdit;
class QTabWidget;

class CourtesyWindow : public Editors::EditorView {
    Q_OBJECT
public:
    explicit CourtesyWindow(QWidget* parent = nullptr);

    Courtesy::CourtesyModel& courtesy() const { return static_cast<Courtesy::CourtesyModel&>(model()); }
    QTabWidget* SSTab1() const { return tabs_; }

    void CTSet_Click(int row);
    // Plays the tone on show from the working copy; a sound output that
    // fails (no audio device) is reported in a box.
    void Preview_Click();
    // Apply; a refusal shows the tone and box that were refused.
    bool ApplyPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* poolPage();
    void showTone();
    int fieldOf(QObject* box) const;

    QTabWidget* tabs_ = nullptr;
    QComboBox* toneSelect_ = nullptr;
    std::array<QLineEdit*, 16> boxes_{};
    std::array<int, 16> fields_{};
    bool showing_ = false;
    bool checking_ = false;
};
