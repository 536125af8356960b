#pragma once
#include <string>

namespace vh::test {

// While it lives the test process runs under a Russian numeric locale (a comma as the decimal
// separator), as the programs do for their users. When the system has no such locale it is
// generated once into a private folder. active() is false only when neither works.
class RussianNumericLocale {
public:
    RussianNumericLocale();
    ~RussianNumericLocale();
    RussianNumericLocale(const RussianNumericLocale &) = delete;
    RussianNumericLocale &operator=(const RussianNumericLocale &) = delete;

    bool active() const;

private:
    std::string m_previous;
};

} // namespace vh::test
