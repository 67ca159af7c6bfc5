// The GDI rules every host keeps on the module's pens, row by row: what a
// sequence of calls leaves as faults and as live pens.  The scenario
// pen-ledger.scn plays the same rules on the stand-in under Wine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "standins/common/PenLedger.h"
#include "standins/recording/RecordingHost.h"

namespace {

using Lines = std::vector<std::string>;

struct LedgerRow {
    const char* name;
    // Given a device context of the host's, with its default pen selected.
    std::function<void(HDC)> calls;
    Lines faults;
    int livePens;
};

class PenLedgerRules : public ::testing::TestWithParam<LedgerRow> {};

TEST_P(PenLedgerRules, FaultsAndLivePens) {
    recording::Reset();
    HDC dc = recording::NewDeviceContext();
    GetParam().calls(dc);
    EXPECT_EQ(recording::Faults(), GetParam().faults);
    EXPECT_EQ(recording::LivePenCount(), GetParam().livePens);
}

HPEN NewPen() { return CreatePen(PS_SOLID, 0, 0x00ff00); }

char notAPen;

INSTANTIATE_TEST_SUITE_P(
    Rules, PenLedgerRules,
    ::testing::Values(LedgerRow{"made_and_deleted", [](HDC) { DeleteObject(NewPen()); }, {}, 0},
                      LedgerRow{"selected_then_put_back_and_deleted",
                                [](HDC dc) {
                                    HPEN pen = NewPen();
                                    SelectObject(dc, pen);
                                    SelectObject(dc, recording::DefaultPen());
                                    DeleteObject(pen);
                                },
                                {},
                                0},
                      // GDI refuses to delete a pen a device context still holds: it leaks.
                      LedgerRow{"deleted_while_selected",
                                [](HDC dc) {
                                    HPEN pen = NewPen();
                                    SelectObject(dc, pen);
                                    DeleteObject(pen);
                                },
                                {"DeleteObject(pen1) while selected"},
                                1},
                      // Another device context holding the pen counts as well.
                      LedgerRow{"deleted_while_selected_elsewhere",
                                [](HDC) {
                                    HPEN pen = NewPen();
                                    SelectObject(recording::NewDeviceContext(), pen);
                                    DeleteObject(pen);
                                },
                                {"DeleteObject(pen1) while selected"},
                                1},
                      LedgerRow{"deleted_twice",
                                [](HDC) {
                                    HPEN pen = NewPen();
                                    DeleteObject(pen);
                                    DeleteObject(pen);
                                },
                                {"DeleteObject(pen1) twice"},
                                0},
                      LedgerRow{"the_hosts_pen_deleted",
                                [](HDC) { DeleteObject(recording::DefaultPen()); },
                                {"DeleteObject of an object that is not a pen of the module"},
                                0},
                      LedgerRow{"no_pen_at_all_deleted",
                                [](HDC) { DeleteObject(reinterpret_cast<HGDIOBJ>(&notAPen)); },
                                {"DeleteObject of an object that is not a pen of the module"},
                                0},
                      LedgerRow{"deleted_pen_selected",
                                [](HDC dc) {
                                    HPEN pen = NewPen();
                                    DeleteObject(pen);
                                    SelectObject(dc, pen);
                                },
                                {"SelectObject of a pen that does not exist"},
                                0},
                      LedgerRow{
                          "unknown_object_selected",
                          [](HDC dc) { SelectObject(dc, reinterpret_cast<HGDIOBJ>(&notAPen)); },
                          {"SelectObject of a pen that does not exist"},
                          0},
                      // A session of hours makes tens of thousands of pens; the ledger
                      // keeps every one of them apart.
                      LedgerRow{"more_pens_than_any_fixed_table",
                                [](HDC dc) {
                                    std::vector<HPEN> pens;
                                    for (int i = 0; i < 50000; ++i) pens.push_back(NewPen());
                                    SelectObject(dc, pens.back());
                                    for (HPEN pen : pens) DeleteObject(pen);
                                },
                                {"DeleteObject(pen50000) while selected"},
                                1}),
    [](const ::testing::TestParamInfo<LedgerRow>& info) { return info.param.name; });

// A pen is named by creation order, also once thousands have come and gone.
TEST(PenLedgerNames, FollowCreationOrder) {
    recording::Reset();
    for (int i = 0; i < 3000; ++i) DeleteObject(NewPen());
    EXPECT_EQ(recording::PenName(NewPen()), "pen3001");
    EXPECT_EQ(recording::PenName(recording::DefaultPen()), "defaultpen");
    EXPECT_EQ(recording::PenName(nullptr), "null");
    EXPECT_EQ(recording::PenName(reinterpret_cast<HGDIOBJ>(&notAPen)), "unknown");
}

// GDI hands a deleted pen's handle out again (the recording host only after
// a delay): the new pen is a pen of its own, named for its place in the
// creation order, and the old one's deletion does not carry over to it.
TEST(PenLedgerNames, AHandleGivenOutAgainNamesTheNewPen) {
    static char handles[2];
    HGDIOBJ first = reinterpret_cast<HGDIOBJ>(&handles[0]);
    HGDIOBJ second = reinterpret_cast<HGDIOBJ>(&handles[1]);
    PenLedger ledger;
    ledger.Created(first);
    ledger.Created(second);
    EXPECT_TRUE(ledger.MayDelete(first));
    ledger.Created(first);
    char name[32];
    ledger.Name(first, name, sizeof name);
    EXPECT_STREQ(name, "pen3");
    EXPECT_EQ(ledger.LivePens(), 2);
    EXPECT_TRUE(ledger.MaySelect(first));
    EXPECT_TRUE(ledger.MayDelete(first));
    EXPECT_FALSE(ledger.MayDelete(first));
    ASSERT_EQ(ledger.FaultCount(), 1);
    EXPECT_STREQ(ledger.Fault(0), "DeleteObject(pen3) twice");
    EXPECT_EQ(ledger.LivePens(), 1);
}

}  // namespace
