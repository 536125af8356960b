#pragma once
#include <QString>
#include <functional>
#include <map>

class QWidget;
class TDM;

// Makes the editor frame of one instance ("frUsers1") on its page, over the main data module. The
// frame implements TCatalogFrame; the page owns it.
using TFrameFactory = std::function<QWidget *(QWidget *page, TDM &dm)>;
// By instance name.
using TFrameFactories = std::map<QString, TFrameFactory>;
