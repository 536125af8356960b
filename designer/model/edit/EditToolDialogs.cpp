/*
 * Keeps one factory per dialog kind in a function-local static, built on first use, so a factory
 * can be installed even during static initialization; until one is set, the creators return null.
 */
#include "designer/model/edit/EditToolDialogs.h"

#include <utility>

namespace {

TSetArcDialogFactory &ArcFactory()
{
    static TSetArcDialogFactory factory;
    return factory;
}

TNodeDialogFactory &NodeFactory()
{
    static TNodeDialogFactory factory;
    return factory;
}

} // namespace

void SetSetArcDialogFactory(TSetArcDialogFactory factory) { ArcFactory() = std::move(factory); }

void SetNodeDialogFactory(TNodeDialogFactory factory) { NodeFactory() = std::move(factory); }

std::unique_ptr<TSetArcDialog> NewSetArcDialog() { return ArcFactory() ? ArcFactory()() : nullptr; }

std::unique_ptr<TNodeDialog> NewNodeDialog() { return NodeFactory() ? NodeFactory()() : nullptr; }
