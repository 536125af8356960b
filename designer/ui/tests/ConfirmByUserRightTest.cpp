/*
 * Runs the right check against a prepared database, once for each way a user can leave the login
 * form. SetUp stores the users, their rights and the logins this computer remembers. Each case
 * then scripts the answers to the form and, where a refusal is due, to the message box.
 * ConfirmByUserRight runs after that and is judged by its result, the messages shown and the
 * logins offered.
 */
#include "designer/ui/ConfirmByUserRight.h"
#include "designer/data/UserDM.h"
#include "common/forms/UserFrm.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/DesignerInstallation.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

// CLERK holds right 57 (deleting stored additional items); MANAGER does not; GONE is disabled.
class ConfirmByUserRightTest : public vh::test::DesignerInstallation {
protected:
    void SetUp() override
    {
        DesignerInstallation::SetUp();
        // GONE holds right 57 as well, so its case fails because of DISABLED and not for want of
        // the right.
        prepare({"insert into USERS (ID, LOGIN, DISABLED) values (2, 'CLERK', 0)",
                 "insert into USERS (ID, LOGIN, DISABLED) values (3, 'GONE', 1)",
                 "insert into RIGHTS_FOR_USR (USR, RGHT) values (2, 57)",
                 "insert into RIGHTS_FOR_USR (USR, RGHT) values (3, 57)", "grant DESIGNER to CLERK",
                 "grant DESIGNER to GONE"});
        // GONE is left out of this list, so its case enters a login that the form does not offer.
        setRegistry("Logins", "MANAGER;CLERK");
    }
};

} // namespace

TEST_F(ConfirmByUserRightTest, TheEnteredUserMustHoldTheRight)
{
    // False comes about in two ways: MANAGER gets the refusal message, while a disabled user, an
    // empty login and a cancelled form end silently.
    struct Case {
        const char *login; // none: cancelled
        bool confirmed;
        bool refusal; // "У Вас нет права на использование данной опции."
    } cases[] = {{"CLERK", true, false}, {"clerk", true, false}, {"MANAGER", false, true},
                 {"GONE", false, false}, {"", false, false},     {nullptr, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login ? c.login : "cancel");
        ScriptedUi ui;
        QStringList offered;
        // Answers are queued before the call, because ConfirmByUserRight returns only once its
        // modal form has closed.
        if (c.login)
            ui.answerModal(vh::ui::mrOk, [&](QObject *form) {
                auto *f = qobject_cast<TUserFrm *>(form);
                for (int i = 0; i < f->edUser->count(); ++i)
                    offered << f->edUser->itemText(i);
                f->edUser->setCurrentText(QString::fromLatin1(c.login));
                f->edPass->setText("any");
            });
        else
            ui.answerModal(vh::ui::mrCancel);
        if (c.refusal)
            ui.answer(vh::ui::IdOk);
        EXPECT_EQ(ConfirmByUserRight(57), c.confirmed);
        ASSERT_EQ(ui.messages().size(), c.refusal ? 1 : 0);
        if (c.refusal) {
            EXPECT_EQ(ui.messages()[0].text, "У Вас нет права на использование данной опции.");
            EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
        }
        if (c.login) {
            EXPECT_EQ(offered, QStringList({"MANAGER", "CLERK"})) << "the logins of this computer";
        }
    }
    EXPECT_EQ(CurrentLogin, "") << "the program's own login is untouched";
}
