#pragma once
#include "catalog/exchange/Scripts.h"
#include "testsupport/CatalogTest.h"

#include <memory>

namespace vh::test {

// The script tool over the catalog's data module on a fresh demo database, shown, offscreen.
class ScriptsFixture : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        start();
        form = std::make_unique<TScripts>(*dm);
        form->FormShow();
    }
    void TearDown() override
    {
        form.reset();
        CatalogTest::TearDown();
    }

    std::unique_ptr<TScripts> form;
};

} // namespace vh::test
