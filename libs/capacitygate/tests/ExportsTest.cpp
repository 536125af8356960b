/*
 * Loads the built library at run time and calls it through its exported names, without ever
 * connecting. This checks the C boundary itself: the names resolve, the answer is closed, and the
 * reason arrives as a separate heap string.
 */
#include "libs/capacitygate/CapacityGate.h"
#include "platform/win/DynamicLibrary.h"
#include "testsupport/OrdDescrRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(CapacityGateExports, UnconnectedLibraryAnswersClosedWithCopiedReason)
{
    vh::win::DynamicLibrary library;
    ASSERT_TRUE(library.load(QStringLiteral(CAPACITYGATE_LIBRARY_FILE))) << library.errorString().toStdString();
    auto dateIsOpen = library.function<DateIsOpenFunction>(CAPACITYGATE_DATE_IS_OPEN_EXPORT);
    auto disConnect = library.function<DisConnectFunction>(CAPACITYGATE_DISCONNECT_EXPORT);
    // The connect export is looked up but not called, so the library stays unconnected for the
    // questions below.
    ASSERT_TRUE(dateIsOpen && disConnect && library.symbol(CAPACITYGATE_CONNECT_EXPORT));

    disConnect(); // nothing to disconnect
    vh::test::OrdDescrRecord record;
    std::int32_t group = 2;
    char *message = reinterpret_cast<char *>(&group); // must be replaced
    EXPECT_FALSE(dateIsOpen(45000, record.record(), &message, &group, 1, 1, "P", 1, true));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(QString::fromUtf8(message), QStringLiteral("Нет соединения с базой данных! Дата не проверена!"));
    // The text was allocated with strdup, so it must go back through free() and not delete.
    free(message);

    EXPECT_FALSE(dateIsOpen(45000, record.record(), nullptr, &group, 1, 1, "P", 1, true)) << "no message wanted";
}

} // namespace
