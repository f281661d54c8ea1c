/*
 * Fills the shared store before each test with Timers values for ports 1 to 3, six general timers
 * and the global settings, and clears it after each test. Every test therefore starts from the
 * same saved state, and subclasses build their model or window on top of it.
 */
#pragma once
// A store holding a whole, valid set of Timers values (each in the form the
// editor writes it back), the option tables, and a loaded Timers model.
#include "editors/port/timers_model.h"
#include "shell/startup.h"
#include "store/store.h"
#include "tests/editors/editor_fixture.h"

#include <gtest/gtest.h>
#include <memory>

class TimersFixture : public EditorTests::EditorFixture<Timers::TimersModel> {
protected:
    void SetUp() override
    {
        Startup::InitProgram();
        // ClearData runs after InitProgram so that no value left by startup survives beside the
        // ones set below.
        Declarations::ClearData();
        auto& s = Declarations::store;
        for (int p = 1; p <= 3; ++p) {
            s.HangTime1[p] = "10";
            s.HangTime2[p] = "20";
            s.HangTime3[p] = "30";
            s.TimeOut[p] = "180";
            s.TOTReset[p] = "1";
            s.TOTResetTimer[p] = "50";
            s.IIDTime[p] = "10";
            s.PIDTime[p] = "10";
            s.InActiveTime[p] = "30";
            s.InActivityMacro[p] = "05";
            s.DTMFTime[p] = "5";
            s.CTCSSTime[p] = "10";
            s.KerchunkTime[p] = "500";
            s.KerchunkTimeout[p] = "5";
            s.IDSpeakTime[p] = "300";
            s.AnnounceTime[p] = "60";
            s.TailMessageNum[p] = "1";
            s.TailCounter[p] = "3";
            s.P1MessageNum[p] = "10";
            s.P2MessageNum[p] = "11";
            s.P3MessageNum[p] = "12";
            s.AuxTime[p] = "100";
        }
        for (int i = 1; i <= 6; ++i) {
            s.GeneralTimer[i] = "0";
            s.GeneralTimerMacro[i] = "20";
        }
        s.FanTime = "5";
        s.FanSelect = "1";
        s.XmtDelay = "250";
        s.TimeoutLink = "0";
        // Marked as saved so a test can tell an Apply that stored something, which clears this
        // flag, from one that stored nothing.
        s.DataSaved = true;
    }
    void TearDown() override { Declarations::ClearData(); }
};
