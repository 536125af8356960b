#include "designer/app/DesignerMain.h"
#include "platform/ui/WidgetApplication.h"

int main(int argc, char **argv)
{
    vh::ui::WidgetApplication app(argc, argv, QStringLiteral("Varnholt.Vozovadiduv"));
    return DesignerMain(app.arguments().mid(1));
}
