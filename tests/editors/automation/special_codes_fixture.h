#pragma once
// A store holding a valid set of special code and autopatch values (in the
// form the editor writes them back), the option tables, and a loaded model.
#include "editors/automation/special_codes_model.h"
#include "shell/startup.h"
#include "store/store.h"
#include "tests/editors/editor_fixture.h"

#include <gtest/gtest.h>
#include <memory>

class SpecialCodesFixture : public EditorTests::EditorFixture<SpecialCodes::SpecialCodesModel> {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        Declarations::ClearData();
        auto& s = Declarations::store;
        s.HasZE7 = true;
        for (int p = 1; p <= 3; ++p) {
            s.DTMFRegenPrefix[p] = std::string(static_cast<size_t>(p), '#');
            s.DTMFPort[p] = "1";
            s.DTMFSpeech[p] = "00";
        }
        s.DTMFTestPrefix = "85";
        s.PreAccessPrefix = "0";
        s.PreProgramPrefix = "0";
        s.MacroSubset = "001090";
        s.MacroSubsetEnable = "0";
        s.DTMFMuteDigitSelect = "1";
        s.WindDirectionSelect = "0";
        s.ISDSelect = "0";
        s.DR1Select = "0";
        s.VoiceResponse = "1";
        s.APHangUpPrefix = "C0";
        s.APOffHookPrefix = "C1";
        s.APAutoDialPrefix = "C2";
        s.APTimerExtendPrefix = "C3";
        s.AnswerCode = "1234";
        s.RingNumber = "2";
        s.APTimeOut = "120";
        s.EnablePatch = "1";
        s.PatchMute = "1";
        s.DataSaved = true;
    }
    void TearDown() override { Declarations::ClearData(); }

    // The row of a list field holding item data.
    int RowOf(const char* control, int data) const
    {
        const auto& rows = model->Rows(F(control));
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].data == data)
                return static_cast<int>(r);
        ADD_FAILURE() << control << " has no row " << data;
        return -1;
    }
};
