#include "designer/data/OVBase.h"

#include "designer/data/ReferenceRights.h"
#include "platform/db/DbError.h"
#include "platform/db/LikePattern.h"
#include "platform/ui/UiHandler.h"

#include <stdexcept>

QString TOVBase::NormalizeKrasCode(const QString &text)
{
    static const QString Dropped = QStringLiteral("-,.: !@#$%^&()?\"'<>=[]№;\\/");
    QString code = text.toUpper();
    code.removeIf([](QChar c) { return Dropped.contains(c); });
    return code;
}

void TOVBase::SearchKrasColors(const QString &text)
{
    KrasColors.close();
    const QString code = NormalizeKrasCode(text);
    // No stored code starts with a key longer than the column: LIKE null finds nothing, as the
    // search should, where the key itself would not even bind.
    KrasColors.setParam(QStringLiteral("ID"),
                        code.size() > KrasCodeLength ? vh::db::Value() : vh::db::Value(vh::db::likeStartsWith(code)));
    KrasColors.open();
}

void TOVBase::AddKrasColor(const QString &text)
{
    if (!KrasColors.active())
        SearchKrasColors(text);
    KrasColors.append();
    try {
        KrasColors.fieldByName(QStringLiteral("ID")).setAsString(NormalizeKrasCode(text));
        KrasColors.fieldByName(QStringLiteral("DESCR")).setAsString(text);
        KrasColors.post();
        KrasColorsUpd.ApplyUpdates();
    } catch (const vh::db::DbError &e) {
        // A colour that is not stored must not stay pending, nor keep the write transaction
        // open: every later new colour would fail on it.
        KrasColors.cancelUpdates();
        TrW.rollbackIfActive();
        ShowPlainMessage(QStringLiteral("Цвет покраски «%1» не сохранён:\n%2").arg(text, e.message()));
    }
}

QString TOVBase::ChooseKrasColor(const QString &text)
{
    if (!NewKrasColorsFrm)
        throw std::logic_error("the painting-colour dialog is not linked to the reference data module");
    const std::unique_ptr<QObject> form = NewKrasColorsFrm();
    QObject *edit = form->findChild<QObject *>(QStringLiteral("Edit1"));
    if (!edit)
        throw std::logic_error("the painting-colour dialog has no Edit1");
    edit->setProperty("text", text);
    if (vh::ui::showModal(form.get()) != vh::ui::mrOk)
        return text;
    if (KrasColors.active() && !KrasColors.isEmpty())
        return KrasColors.fieldByName(QStringLiteral("DESCR")).asString();
    const QString typed = edit->property("text").toString();
    // The typed colour still goes to the caller. Only a user with the right adds it to the list,
    // and only when it leaves a code (an empty text, or blanks and punctuation, leave none).
    if (MayEditReferenceData() && !NormalizeKrasCode(typed).isEmpty())
        AddKrasColor(typed);
    return typed;
}
