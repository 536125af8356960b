/*
 * Keeps one process-wide table of component texts, looked up by identifier, and can fill it with
 * Russian wording. The table starts empty; LocalizeComponentStrings copies the built-in list into
 * it through SetComponentString, the same way a single text is set from outside. Reading goes
 * through ComponentString, which sees whatever was set last, so the texts have to be set before
 * the code that shows them asks for them.
 */
#include "common/forms/ComponentStrings.h"

#include "common/forms/GridTexts.h"

#include <QHash>
#include <utility>

namespace {

// Gives the one table that both the reader and the writer use. As a static inside the function it
// is built on the first call, so it is ready even if another static object's constructor sets or
// reads a text before main. Access takes no lock, which is why the calls have to stay on one
// thread.
QHash<QString, QString> &Texts()
{
    static QHash<QString, QString> texts;
    return texts;
}

// In the order they are set.
const std::pair<const char *, const char *> RussianTexts[] = {
    {"cxSEditValueOutOfBounds", "Значение вне допустимого диапазона!"},
    {"cxSDatePopupClear", "Очистить"},
    {"cxSDatePopupToday", "Сегодня"},
    {"scxGridGroupByBoxCaption", "Для группировки переместите столбец сюда"},
    {"scxGridDeletingFocusedConfirmationText", "Удалить запись?"},
    {"scxGridDeletingConfirmationCaption", "Подтверждение"},
    {"scxGridFilterIsEmpty", "<Фильтр пуст>"},
    {"scxGridCustomizationFormCaption", "Настройка"},
    {"scxGridCustomizationFormColumnsPageCaption", "Столбцы"},
    {"scxGridFilterCustomizeButtonCaption", "Настроить..."},
    {"cxSGridSortColumnAsc", "Сортировать по возрастанию"},
    {"cxSGridSortColumnDesc", "Сортировать по убыванию"},
    {"cxSGridGroupByThisField", "Группировать по этому полю"},
    {"cxSGridRemoveThisGroupItem", "Удалить из группировки"},
    {"cxSGridGroupByBox", "Не показывать группировку"},
    {"cxSGridAlignmentSubMenu", "Выравнивание"},
    {"cxSGridAlignLeft", "по левому краю"},
    {"cxSGridAlignRight", "по правому краю"},
    {"cxSGridAlignCenter", "по центру"},
    {"cxSGridRemoveColumn", "Удалить столбец"},
    {"cxSGridFieldChooser", "Выбор столбцов"},
    {"cxSGridBestFit", "Авто ширина"},
    {"cxSGridBestFitAllColumns", "Авто ширина (все столбцы)"},
    {"cxSGridShowFooter", "Строка состояния"},
    {"cxSGridShowGroupFooter", "Строка состояния группы"},
    {"cxSGridSumMenuItem", "Сумма"},
    {"cxSGridMinMenuItem", "Минимум"},
    {"cxSGridMaxMenuItem", "Максимум"},
    {"cxSGridCountMenuItem", "Количество"},
    {"cxSGridAvgMenuItem", "Среднее"},
    {"cxSGridNoneMenuItem", "Нет"},
    {"cxSFilterOperatorEqual", "равно"},
    {"cxSFilterOperatorNotEqual", "не равно"},
    {"cxSFilterOperatorLess", "меньше"},
    {"cxSFilterOperatorLessEqual", "меньше или равно"},
    {"cxSFilterOperatorGreater", "больше"},
    {"cxSFilterOperatorGreaterEqual", "больше или равно"},
    {"cxSFilterOperatorLike", "похоже на"},
    {"cxSFilterOperatorNotLike", "не похоже на"},
    {"cxSFilterOperatorBetween", "между"},
    {"cxSFilterOperatorNotBetween", "не между"},
    {"cxSFilterOperatorInList", "в списке"},
    {"cxSFilterOperatorNotInList", "не в списке"},
    {"cxSFilterOperatorYesterday", "вчера"},
    {"cxSFilterOperatorToday", "сегодня"},
    {"cxSFilterOperatorTomorrow", "завтра"},
    {"cxSFilterOperatorLastWeek", "на прошлой неделе"},
    {"cxSFilterOperatorLastMonth", "в прошлом месяце"},
    {"cxSFilterOperatorLastYear", "в прошлом году"},
    {"cxSFilterOperatorThisWeek", "на этой неделе"},
    {"cxSFilterOperatorThisMonth", "в этом месяце"},
    {"cxSFilterOperatorThisYear", "в этом году"},
    {"cxSFilterOperatorNextWeek", "на следующей неделе"},
    {"cxSFilterOperatorNextMonth", "в следующем месяце"},
    {"cxSFilterOperatorNextYear", "в следующем году"},
    {"cxSFilterAndCaption", "и"},
    {"cxSFilterOrCaption", "или"},
    {"cxSFilterNotCaption", "не"},
    {"cxSFilterBlankCaption", "пусто"},
    {"cxSFilterOperatorIsNull", "пусто"},
    {"cxSFilterOperatorIsNotNull", "не пусто"},
    {"cxSFilterOperatorBeginsWith", "начинается с"},
    {"cxSFilterOperatorDoesNotBeginWith", "не начинается с"},
    {"cxSFilterOperatorEndsWith", "заканчивается на"},
    {"cxSFilterOperatorDoesNotEndWith", "не заканчивается на"},
    {"cxSFilterOperatorContains", "содержит"},
    {"cxSFilterOperatorDoesNotContain", "не содержит"},
    {"cxSFilterBoxAllCaption", "(Все)"},
    {"cxSFilterBoxCustomCaption", "(Настроить)"},
    {"cxSFilterBoxBlanksCaption", "(Пустые)"},
    {"cxSFilterBoxNonBlanksCaption", "(Непустые)"},
    {"cxSFilterBoolOperatorAnd", "И"},
    {"cxSFilterBoolOperatorOr", "ИЛИ"},
    {"cxSFilterBoolOperatorNotAnd", "НЕ И"},
    {"cxSFilterBoolOperatorNotOr", "НЕ ИЛИ"},
    {"cxSFilterRootButtonCaption", "Фильтр"},
    {"cxSFilterAddCondition", "Добавить условие"},
    {"cxSFilterAddGroup", "Добавить группу"},
    {"cxSFilterRemoveRow", "Удалить строку"},
    {"cxSFilterClearAll", "Очистить все"},
    {"cxSFilterFooterAddCondition", "нажмите здесь, чтобы добавить условие"},
    {"cxSFilterGroupCaption", "применяет следующие условия"},
    {"cxSFilterRootGroupCaption", "<корень>"},
    {"cxSFilterControlNullString", "<пусто>"},
    {"cxSFilterErrorBuilding", "Не удалось построить фильтр"},
    {"cxSFilterDialogCaption", "Настройка фильтра"},
    {"cxSFilterDialogInvalidValue", "Неверное значение"},
    {"cxSFilterDialogUse", "Используйте"},
    {"cxSFilterDialogSingleCharacter", "для обозначения одного символа"},
    {"cxSFilterDialogCharactersSeries", "для обозначения любой последовательности символов"},
    {"cxSFilterDialogOperationAnd", "И"},
    {"cxSFilterDialogOperationOr", "ИЛИ"},
    {"cxSFilterDialogRows", "Показать строки, где:"},
    {"cxSFilterControlDialogCaption", "Построитель фильтра"},
    {"cxSFilterControlDialogNewFile", "безымянный.flt"},
    {"cxSFilterControlDialogOpenDialogCaption", "Открыть фильтр"},
    {"cxSFilterControlDialogSaveDialogCaption", "Сохранить фильтр"},
    {"cxSFilterControlDialogActionSaveCaption", "Сохранить как..."},
    {"cxSFilterControlDialogActionOpenCaption", "Открыть..."},
    {"cxSFilterControlDialogActionApplyCaption", "Применить"},
    {"cxSFilterControlDialogActionOkCaption", "OK"},
    {"cxSFilterControlDialogActionCancelCaption", "Отмена"},
    {"cxSFilterControlDialogFileExt", "flt"},
    {"cxSFilterControlDialogFileFilter", "Фильтры (*.flt)|*.flt"},
};

} // namespace

// An identifier that was not set gives a null QString and is not added to the table. A caller that
// needs a fallback can test the result with isEmpty(), but cannot tell a missing text from one set
// to be empty.
QString ComponentString(const QString &id) { return Texts().value(id); }

// An existing text is replaced, so the last call for an identifier wins. The identifier is not
// checked against any list: a misspelled one is stored like the others and is simply never found
// under the right name. Lookup is case-sensitive.
void SetComponentString(const QString &id, const QString &text) { Texts().insert(id, text); }

// Running it again gives the same table, since each insert replaces its earlier entry. It also
// overwrites texts set separately for the listed identifiers, so a caller's own wording for one of
// them must be set after this call. Texts under other identifiers are left as they are.
void LocalizeComponentStrings(int32_t codePage)
{
    // Leaves before anything is touched, so with 1252, for example, the table stays as it was and
    // Qt's translation is not installed.
    if (codePage != 1251)
        return;
    // The result is not needed here: the component texts below do not depend on Qt's translation
    // file and are set even when it is absent.
    SetGridTexts();
    // The identifiers are plain ASCII, so Latin-1 is enough for them; the texts hold Cyrillic and
    // must be read as UTF-8.
    for (const auto &[id, text] : RussianTexts)
        SetComponentString(QString::fromLatin1(id), QString::fromUtf8(text));
}
