#pragma once
// What every editor model test starts from: the editor's model loaded from
// the store as it is now, and its fields by control name.
#include "store/store.h"

#include <gtest/gtest.h>
#include <memory>

namespace EditorTests {

template <class Model> class EditorFixture : public ::testing::Test {
protected:
    // A model loaded from the store as it is now.
    Model& load()
    {
        model = std::make_unique<Model>(Declarations::store);
        Prepare(*model);
        model->Load();
        Loaded(*model);
        return *model;
    }
    // The field of a control name; a name the editor lacks fails the test.
    int F(const char* control) const
    {
        const int f = model->Find(control);
        EXPECT_GE(f, 0) << control;
        return f;
    }
    // Around the load step, for the editors whose window does more there.
    virtual void Prepare(Model&) {}
    virtual void Loaded(Model&) {}

    std::unique_ptr<Model> model;
};

} // namespace EditorTests
