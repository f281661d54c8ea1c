#pragma once
// In-memory list and text boxes for driving the fills and caret operations,
// and a fixture with every table filled as at start-up.
#include "shell/startup.h"
#include "store/store.h"
#include "tables/init_macros.h"
#include "tables/list_target.h"
#include "tables/text_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct FakeList : Tables::ListTarget {
    struct Item {
        std::string text;
        int data = 0;
    };
    std::vector<Item> items;
    int selected = -1;

    int AddItem(const std::string& text) override
    {
        items.push_back({text, 0});
        return static_cast<int>(items.size()) - 1;
    }
    void SetItemData(int index, int value) override { items.at(static_cast<size_t>(index)).data = value; }
    int ItemData(int index) const override { return items.at(static_cast<size_t>(index)).data; }
    int ListCount() const override { return static_cast<int>(items.size()); }
    int ListIndex() const override { return selected; }
    void SetListIndex(int index) override { selected = index; }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& i : items)
            out.push_back(i.text);
        return out;
    }
    std::vector<int> data() const
    {
        std::vector<int> out;
        for (const auto& i : items)
            out.push_back(i.data);
        return out;
    }
};

struct FakeTextBox : Tables::TextTarget {
    std::string text;
    int start = 0;
    int length = 0;

    FakeTextBox(std::string t, int s, int l) : text(std::move(t)), start(s), length(l) {}
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    int SelStart() const override { return start; }
    void SetSelStart(int s) override { start = s; }
    int SelLength() const override { return length; }
    void SetSelLength(int l) override { length = l; }
};

// Every table as at start-up, with the function table's working copy built
// as a DAT load builds it. The equipment option is restored afterwards.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedEEPROM_ = Declarations::store.HasEEPROM;
        Startup::InitProgram();
        Init_Macros::CopyFunctionTable();
    }
    void TearDown() override { Declarations::store.HasEEPROM = savedEEPROM_; }

private:
    bool savedEEPROM_ = false;
};
