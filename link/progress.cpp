/*
 * Supplies one shared Progress that ignores begin, step and end and never reports a cancel
 * request.
 */
#include "link/progress.h"

namespace Link {

Progress& NoProgress()
{
    struct Silent : Progress {
        void begin(const std::string&, const std::string&, int) override {}
        void step(int) override {}
        void end() override {}
        bool cancelRequested() const override { return false; }
        void clearCancel() override {}
    };
    static Silent silent;
    return silent;
}

} // namespace Link
