// The control bindings that the Timers window does not use: option buttons
// and a text box that takes any character, on a small editor of their own.
#include "editors/ui/bindings.h"
#include "editors/ui/editor_view.h"
#include "scripted_dialogs.h"
#include "store/store.h"
#include "tables/option_table.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Editors;
using Declarations::Items;
using Declarations::store;

namespace {

// There are two fields. One is an option set with two rows whose item data is "0" and "1". The
// other is a text field that refills an empty box with "#" and fails check unless the value is
// exactly one character.
std::vector<Field> SmallFields()
{
    Field mode;
    mode.control = "TxKeySelect";
    mode.item = ItemOf(&Items::TxKeySelect);
    mode.flag = FlagOf(&Items::TxKeySelectChanged);
    mode.kind = Kind::Option;
    mode.mark = Mark::Background;
    mode.fill = [](Tables::ListTarget& rows) { Tables::FillList(rows, {{"Minutes", "0"}, {"Hours", "1"}}); };
    Field code;
    code.control = "Terminator";
    code.item = ItemOf(&Items::Terminator);
    code.flag = FlagOf(&Items::NewTerminatorChanged);
    code.kind = Kind::Text;
    code.editCode = 7;
    code.emptyValue = "#";
    // Zero means the value is accepted; any other number rejects it, with the field's message and
    // title.
    code.check = [](const EditModel&, const std::string& value, int) { return value.size() == 1 ? 0 : 8; };
    code.message = Fixed("One key");
    code.title = Fixed("Terminator");
    return {mode, code};
}

class SmallEditor : public EditorView {
public:
    // Both controls are bound before Loaded, so loading fills the buttons and the box from the
    // store.
    SmallEditor()
        : EditorView(std::make_unique<EditModel>(store, store.PortSwitchesEditState, SmallFields(),
                                                 CancelQuestion{"Cancel?", "CANCEL"}))
    {
        // One radio button is created per row, named after the control with its row index, and
        // labelled with the row text.
        buttons = bind().OptionButtons("TxKeySelect");
        box = bind().LineEdit("Terminator");
        Loaded();
    }
    std::vector<QRadioButton*> buttons;
    QLineEdit* box;
};

class BindingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Declarations::ClearData();
        // A stored "1" matches the second row, so Hours starts checked.
        store.TxKeySelect = "1";
        store.Terminator = "*";
    }
    void TearDown() override { Declarations::ClearData(); }
};

TEST_F(BindingsTest, OptionButtonsShowAndStoreTheChosenValue)
{
    SmallEditor editor;
    ASSERT_EQ(editor.buttons.size(), 2u);
    EXPECT_EQ(editor.buttons[0]->objectName(), "TxKeySelect_0");
    EXPECT_EQ(editor.buttons[1]->text(), "Hours");
    EXPECT_TRUE(editor.buttons[1]->isChecked());
    // The edit-state flag is -1 after loading and becomes 0 after the first change.
    EXPECT_EQ(store.PortSwitchesEditState, -1);

    // Only the button that is set carries the mark.
    editor.buttons[0]->setChecked(true);
    // Working(field, index) holds the value of the checked button's row, not its label.
    EXPECT_EQ(editor.model().Working(0, 1), "0");
    EXPECT_EQ(editor.buttons[0]->property("changeMark").toString(), "back");
    EXPECT_EQ(editor.buttons[1]->property("changeMark").toString(), "");
    EXPECT_EQ(store.PortSwitchesEditState, 0);
    // Back to the stored value: neither is marked.
    editor.buttons[1]->setChecked(true);
    for (QRadioButton* b : editor.buttons)
        EXPECT_EQ(b->property("changeMark").toString(), "");
    editor.buttons[0]->setChecked(true);
    // Apply stores the checked row's value, sets its changed flag to -1 and clears the marks.
    EXPECT_TRUE(editor.DoApply());
    EXPECT_EQ(store.TxKeySelect, "0");
    EXPECT_EQ(store.TxKeySelectChanged, -1);
    EXPECT_TRUE(editor.buttons[0]->isChecked());
    EXPECT_EQ(editor.buttons[0]->property("changeMark").toString(), "");
}

TEST_F(BindingsTest, ATextBoxTakesAnyCharacterAndItsOwnEmptyValue)
{
    SmallEditor editor;
    editor.box->setText("");
    // An empty box is refilled with the field's own empty value, and Leave returns false.
    EXPECT_FALSE(editor.model().Leave(1, 1));
    EXPECT_EQ(editor.box->text(), "#");
    editor.box->setText("AB");
    ScriptedDialogs dialogs;
    // "AB" fails the one-character check, so Apply returns false and the store keeps "*". The
    // first box shown uses the field's message and title.
    EXPECT_FALSE(editor.DoApply());
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text, "One key");
    EXPECT_EQ(dialogs.messages()[0].title, "Terminator");
    EXPECT_EQ(store.Terminator, "*");
}

} // namespace
