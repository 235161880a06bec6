/*
 * Follows the notice strip from a posted message to the screen. Notices belong to the services and
 * outlast a strip, so a new strip must not show again what was closed on an earlier one, while a
 * new message brings the panel back.
 */
#include <gtest/gtest.h>

#include "frontend/FileNotice.h"
#include "platform/ui/Button.h"
#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

// Looks at the whole chain of parents, so a panel inside a hidden object counts as hidden; a strip
// without a panel does too.
bool Shown(const FileNotice& n) {
    return n.panel && n.panel->activeInHierarchy();
}

TEST(FileNotice, ShowsEveryNoticeUntilClosedAndAgainWhenSomethingNewHappens) {
    QuestRig r;
    Notices& notices = r.services->notices();
    notices.Post("Your save file was damaged, so the game started a new one. The old file is kept as A.");
    FileNotice* notice = &FileNotice::AddTo(r.w);
    r.Step(0.1);
    ASSERT_TRUE(Shown(*notice)) << "what happened before the scene is shown when it starts";
    EXPECT_NE(notice->message->text.find("kept as A."), std::string::npos);

    notice->Close();
    r.Step(0.1);
    EXPECT_FALSE(Shown(*notice));
    // The next scene's strip stays closed for what the player has already read.
    notice = &FileNotice::AddTo(r.w);
    r.Step(0.1);
    EXPECT_FALSE(Shown(*notice));

    notices.Post("Saving to B failed (the disk is full).");
    r.Step(0.1);
    ASSERT_TRUE(Shown(*notice)) << "a failure during play is shown at once";
    EXPECT_NE(notice->message->text.find("the disk is full"), std::string::npos);
    // The closed notice is back as well: the panel lists all messages, not just the new one.
    EXPECT_NE(notice->message->text.find("kept as A."), std::string::npos);
}

TEST(FileNotice, StaysHiddenWhenNothingHappened) {
    QuestRig r;
    FileNotice& notice = FileNotice::AddTo(r.w);
    r.Step(1);
    EXPECT_FALSE(Shown(notice));
}

}  // namespace
}  // namespace aq
