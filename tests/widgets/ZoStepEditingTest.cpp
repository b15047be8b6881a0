#include "widgets/ZoStepEditing.h"

#include <gtest/gtest.h>

TEST (ZoStepEditing, StepKeysUnderAPrefix)
{
    struct Case { const char* prefix; int step; const char* key; };
    const Case cases[] = {
        { "B_A_i", 3, "B_A_i13" },     // the lanes' own prefixes, values and locks
        { "C_B_i", 0, "C_B_i10" },
        { "F_D_j", 15, "F_D_j25" },
        { "B_A_i", 16, "B_A_i26" },    // a step the lanes do not have is not clamped onto one
        { "B_A_i", -1, "B_A_i9" },
        { "X_A_i", 2, "X_A_i12" },     // prefixes of no lane
        { "B_E_i", 2, "B_E_i12" },
        { "B_A_k", 2, "B_A_k12" },
        { "B_Ai", 2, "B_Ai12" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZoStepEditing::stepKeyUnder (c.prefix, c.step).toString(), c.key) << c.prefix << " " << c.step;
}
