#include "libs/weblink/Weblink.h"
#include "testsupport/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

// The library as the designer uses it: loaded by file, both functions found by their export names.
TEST(WeblinkExports, LoadAndCallThroughDlsym)
{
    void *library = dlopen(WEBLINK_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto version = reinterpret_cast<WeblinkVersionFunction>(dlsym(library, WEBLINK_VERSION_EXPORT));
    auto query = reinterpret_cast<WeblinkQueryFunction>(dlsym(library, WEBLINK_QUERY_EXPORT));
    ASSERT_NE(version, nullptr);
    ASSERT_NE(query, nullptr);

    int32_t major = -1, minor = -1, release = -1, build = -1;
    EXPECT_EQ(version(&major, &minor, &release, &build), 0);
    EXPECT_EQ(std::vector<int32_t>({major, minor, release, build}), std::vector<int32_t>({1, 0, 0, 4}));

    LocalHttpServer server({{"HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\n<a/>"}});
    std::vector<char> answer(65536, 0);
    std::vector<char> error(256, 0);
    int32_t answerSize = 65536;
    int32_t errorSize = 256;
    EXPECT_EQ(query(server.url().c_str(), "<q/>", answer.data(), &answerSize, error.data(), &errorSize), WeblinkOk)
        << error.data();
    EXPECT_STREQ(answer.data(), "<a/>");
    EXPECT_EQ(answerSize, 5);

    // Only the two exports are visible; the request classes stay inside.
    EXPECT_EQ(dlsym(library, "_ZN2vh7weblink12THTTPRequest7ExecuteEv"), nullptr);
    dlclose(library);
}
