/*
 * Translates between the group editor's lists and the condition text, and derives the hint and the
 * filter words from the same vocabulary. MakeCode joins the words of the state into one text.
 * ParseCode reads it back by searching for each known word, not by parsing brackets and operators,
 * so words it does not know are lost when the state is written again. The token table drives the
 * fixed lists in both directions, while the kit lists come from the caller and are matched by
 * index.
 */
#include "designer/core/HardwareCondition.h"

namespace {

using L = TConditionList;

const char *const ListCaptions[ConditionListCount] = {"Конструкции", "Типы открывания", "Расположение ручки",
                                                      "Геометрия"};
const char *const FilterCaptions[ConditionListCount] = {"Изделие", "Тип открывания", "Расположение ручки", "Геометрия"};
const char *const HintHeadings[ConditionListCount] = {"Конструкции:", "Открывание:", "Ручка:", "Геометрия:"};

const QString LineEnd = QStringLiteral("\r\n");
const QString ItemIndent = QStringLiteral("   ");

bool At(const std::vector<bool> &marks, qsizetype i) { return i < qsizetype(marks.size()) && marks[size_t(i)]; }

TKitMark At(const std::vector<TKitMark> &marks, qsizetype i)
{
    return i < qsizetype(marks.size()) ? marks[size_t(i)] : TKitMark::Grayed;
}

// A kit counts as chosen when its ID stands in the condition and its negation does not.
bool KitChosen(const QString &code, const QString &id) { return HasToken(code, id) && !HasToken(code, u'!' + id); }

// "|a|b" for the checked words of one list.
QString Alternatives(const QStringList &words, const std::vector<bool> &checked)
{
    // Each word brings its own leading "|", of which MakeCode strips the first; an empty result
    // means that no word was checked.
    QString part;
    for (qsizetype i = 0; i < words.size(); ++i)
        if (At(checked, i))
            part += u'|' + words[i];
    return part;
}

// Where a size variable stands: its comparison character and the text up to the next ")".
struct SizeTerm {
    bool Found = false;
    bool Less = false;
    QString Value;
};

SizeTerm FindSize(const QString &code, QLatin1StringView variable)
{
    SizeTerm term;
    // Only the first occurrence counts. The fixed offsets below fit two-letter variables: in
    // "(WD<750)" the name stands at 1, the comparison at 3, and the value runs from 4 to the
    // bracket. Without a closing bracket the value stays empty.
    const qsizetype at = code.indexOf(variable);
    if (at < 0)
        return term;
    term.Found = true;
    term.Less = at + 2 < code.size() && code[at + 2] == u'<';
    const qsizetype start = at + 3;
    const qsizetype end = start <= code.size() ? code.indexOf(u')', start) : -1;
    if (end >= 0)
        term.Value = code.mid(start, end - start);
    return term;
}

TSizeCondition ReadSize(const QString &code, QLatin1StringView variable)
{
    const SizeTerm term = FindSize(code, variable);
    if (!term.Found)
        return {false, QString(), QString()};
    // Any comparison character other than "<" reads as ">=", the counterpart of the single ">"
    // that SizeText writes.
    return {true, term.Less ? QStringLiteral("<") : QStringLiteral(">="), term.Value};
}

QString SizeText(const TSizeCondition &size, QLatin1StringView variable)
{
    if (!size.On)
        return {};
    // Only the first character of the comparison is written, so ">=" with 750 becomes "&(WD>750)";
    // FindSize expects the value right after that one character.
    return QStringLiteral("&(") + variable + size.Comparison.left(1) + size.Value + u')';
}

QString SizeHint(const QString &code, QLatin1StringView variable, const char *caption)
{
    const SizeTerm term = FindSize(code, variable);
    bool number = false;
    // toInt accepts whole numbers only, so an empty value, "12.5" or 0 yields no hint line
    // although the condition still holds the term.
    const int value = term.Value.toInt(&number);
    if (!term.Found || !number || value <= 0)
        return {};
    return ItemIndent + QString::fromUtf8(caption) + (term.Less ? QStringLiteral("<") : QStringLiteral(">=")) + u' ' +
           QString::number(value) + LineEnd;
}

QString Section(const char *heading, const QStringList &items)
{
    if (items.isEmpty())
        return {};
    QString text = QString::fromUtf8(heading) + LineEnd;
    for (const QString &item : items)
        text += ItemIndent + item + LineEnd;
    return text;
}

QStringList ChosenKitNames(const QString &code, const TConditionKitList &kits)
{
    QStringList names;
    for (qsizetype i = 0; i < kits.Ids.size(); ++i)
        if (KitChosen(code, kits.Ids[i]))
            names << kits.Names.value(i);
    return names;
}

std::vector<bool> ChosenKits(const QString &code, const TConditionKitList &kits)
{
    std::vector<bool> marks;
    for (const QString &id : kits.Ids)
        marks.push_back(KitChosen(code, id));
    return marks;
}

} // namespace

// Keep the rows of each list in position order: ListTexts and ParseCode go by row order and do not
// read Position, so a swapped row would put items at an index other than their Position.
const std::array<TConditionToken, 17> ConditionTokens = {{
    {L::Construction, 0, "Окно", "WIN"},
    {L::Construction, 1, "Балконная дверь", "BDOR"},
    {L::Construction, 2, "Легкая дверь", "LDOR"},
    {L::Construction, 3, "Входная дверь", "EDOR"},
    {L::Opening, 0, "Поворотная", "ROT"},
    {L::Opening, 1, "Поворотно-откидная", "RTFL"},
    {L::Opening, 2, "Откидная", "FOLD"},
    {L::Opening, 3, "Верхне-подвесная", "HANG"},
    {L::Opening, 4, "Сдвижная", "SHFT"},
    {L::Opening, 5, "Штульп", "STLP"},
    {L::HandlePosition, 0, "Постоянная", "CNS"},
    {L::HandlePosition, 1, "Средняя", "MID"},
    {L::HandlePosition, 2, "Переменная", "VAR"},
    {L::HandlePosition, 3, "Балконная", "BLK"},
    {L::Geometry, 0, "Прямоугольные", "BOX"},
    {L::Geometry, 1, "Косоугольные", "TRP"},
    {L::Geometry, 2, "Арочные", "ARC"},
}};

namespace {

// One column of a list's items (captions are UTF-8, tokens plain Latin letters).
QStringList ListTexts(TConditionList list, const char *TConditionToken::*text)
{
    QStringList texts;
    for (const TConditionToken &t : ConditionTokens)
        if (t.List == list)
            texts << QString::fromUtf8(t.*text);
    return texts;
}

} // namespace

QString ConditionListCaption(TConditionList list) { return QString::fromUtf8(ListCaptions[int(list)]); }

QString ConditionFilterCaption(TConditionList list) { return QString::fromUtf8(FilterCaptions[int(list)]); }

QStringList ConditionListCaptions(TConditionList list) { return ListTexts(list, &TConditionToken::Caption); }

QStringList ConditionListTokens(TConditionList list) { return ListTexts(list, &TConditionToken::Token); }

QString ConditionToken(TConditionList list, int position) { return ConditionListTokens(list).value(position); }

bool HasToken(const QString &code, const QString &token)
{
    if (token.isEmpty())
        return false;
    // The search goes on after a hit followed by a digit: for K1 in "K12&K1" the hit at 0 is
    // rejected and the one at 4 ends the text. What stands before a hit is not looked at, so K5 is
    // also found in "!K5"; that is why KitChosen tests the negation as well.
    for (qsizetype at = code.indexOf(token); at >= 0; at = code.indexOf(token, at + 1)) {
        const qsizetype next = at + token.size();
        if (next >= code.size() || !(code[next] >= u'0' && code[next] <= u'9'))
            return true;
    }
    return false;
}

QString MakeCode(const TConditionState &state, const TConditionKits &kits)
{
    QStringList parts;
    for (int list = 0; list < ConditionListCount; ++list)
        parts << Alternatives(ConditionListTokens(TConditionList(list)), state.Fixed[size_t(list)]);
    // Checked kits are alternatives joined by "|"; unchecked ones must all be absent and are
    // joined by "&". Grayed kits write nothing.
    QString checked, unchecked;
    for (qsizetype i = 0; i < kits.Additional.Ids.size(); ++i) {
        if (At(state.Additional, i) == TKitMark::Checked)
            checked += u'|' + kits.Additional.Ids[i];
        else if (At(state.Additional, i) == TKitMark::Unchecked)
            unchecked += QStringLiteral("&!") + kits.Additional.Ids[i];
    }
    parts << checked << unchecked << Alternatives(kits.Main.Ids, state.Main)
          << Alternatives(kits.HandleTypes.Ids, state.HandleTypes);

    QString code;
    for (QString part : parts) {
        if (part.isEmpty())
            continue;
        // Drops the part's own leading operator before the common "&" goes in front. "|WIN|BDOR"
        // becomes "&(WIN|BDOR)", bracketed to hold the alternatives together, while "&!K5&!K7"
        // comes out as it was and needs no brackets.
        part.remove(0, 1);
        code += u'&' + (part.contains(u'|') ? u'(' + part + u')' : part);
    }
    code += SizeText(state.Width, QLatin1StringView("WD"));
    code += SizeText(state.Height, QLatin1StringView("HD"));
    // The first term's "&" has nothing to join; with nothing chosen the code stays empty.
    if (code.startsWith(u'&'))
        code.remove(0, 1);
    return code;
}

TConditionState ParseCode(const QString &code, const TConditionKits &kits)
{
    TConditionState state;
    for (const TConditionToken &t : ConditionTokens)
        state.Fixed[size_t(t.List)].push_back(HasToken(code, QString::fromLatin1(t.Token)));
    for (const QString &id : kits.Additional.Ids) {
        // A kit that stands in the code both plain and negated fails this test and ends up
        // unchecked.
        if (KitChosen(code, id))
            state.Additional.push_back(TKitMark::Checked);
        else if (HasToken(code, u'!' + id))
            state.Additional.push_back(TKitMark::Unchecked);
        else
            state.Additional.push_back(TKitMark::Grayed);
    }
    state.Main = ChosenKits(code, kits.Main);
    state.HandleTypes = ChosenKits(code, kits.HandleTypes);
    // A size absent from the code comes back off, with empty comparison and value in place of the
    // state's preset 750.
    state.Width = ReadSize(code, QLatin1StringView("WD"));
    state.Height = ReadSize(code, QLatin1StringView("HD"));
    return state;
}

QString GetGroupHint(const QString &code, const TConditionKits &kits)
{
    QString hint;
    for (int list = 0; list < ConditionListCount; ++list) {
        QStringList present;
        for (const TConditionToken &t : ConditionTokens)
            if (int(t.List) == list && HasToken(code, QString::fromLatin1(t.Token)))
                present << QString::fromUtf8(t.Caption);
        hint += Section(HintHeadings[list], present);
    }
    hint += Section("Осн.компл:", ChosenKitNames(code, kits.Main));
    // Excluded kits are not mentioned in the hint, since ChosenKitNames skips negated ones.
    hint += Section("Доп.компл:", ChosenKitNames(code, kits.Additional));
    hint += Section("Тип ручки:", ChosenKitNames(code, kits.HandleTypes));
    hint += SizeHint(code, QLatin1StringView("WD"), "Ширина ств.по фальцу ");
    hint += SizeHint(code, QLatin1StringView("HD"), "Высота ств.по фальцу ");
    return hint;
}

QString MakeFilter(const TConditionFilter &filter, const TConditionKits &kits)
{
    if (filter.All)
        return {};
    QStringList words;
    for (int list = 0; list < ConditionListCount; ++list)
        words << ConditionToken(TConditionList(list), filter.Fixed[size_t(list)]);
    words << kits.Main.Ids.value(filter.Main);
    for (qsizetype i = 0; i < kits.Additional.Ids.size(); ++i)
        if (At(filter.Additional, i))
            words << kits.Additional.Ids[i];
    words << kits.HandleTypes.Ids.value(filter.HandleType);
    // Choices left at -1 gave empty strings; removing them keeps join from writing extra blanks.
    // The first construction and kit K2 alone give "WIN K2".
    words.removeAll(QString());
    return words.join(u' ');
}
