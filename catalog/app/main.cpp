/*
 * Creates the widget application and runs the catalog on the arguments after the program name.
 */
#include "catalog/app/CatalogMain.h"
#include "platform/ui/WidgetApplication.h"

int main(int argc, char **argv)
{
    vh::ui::WidgetApplication app(argc, argv, QStringLiteral("Varnholt.Справочник"));
    return CatalogMain(app.arguments().mid(1));
}
