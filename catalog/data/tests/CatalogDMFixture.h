#pragma once
#include "testsupport/CatalogTest.h"

// The main data module on a fresh demo copy with a fake main window (the catalog's editor fixture).
using CatalogDMTest = vh::test::CatalogTest;
