# The layers of the code, lowest first. A file may include only from its own layer and the layers
# listed before it; files in a tests/ folder may include testsupport as well. The benchmarks come
# after everything they measure, on the tests' constructions, and the journeys last: they run the
# programs together. Every folder with
# sources belongs to one layer: a new area is placed here when it arrives.
set(ORV_LAYERS
  "platform"
  "db"
  "libs/ibapply libs/capacitygate libs/weblink libs/descrypt libs/selfswap libs/pricepanel libs/buttonpicture libs/dekplugins"
  "designer/geometry"
  "libs/shapes"
  "designer/util"
  "designer/core"
  "designer/sketch"
  "designer/model libs/designreader"
  "designer/model/forms"
  "designer/data"
  "common/forms"
  "common/files"
  "designer/hardware"
  "designer/hardware/forms"
  "designer/reports"
  "designer/reports/forms"
  "designer/orders designer/automation"
  "designer/ui/dialogs"
  "designer/sketch/forms"
  "designer/ui/design"
  "designer/orders/forms"
  "designer/ui"
  "designer/app"
  "catalog/data"
  "catalog/forms"
  "catalog/editing"
  # the catalog's editors, one folder each
  "catalog/hardware"
  "catalog/business"
  "catalog/materials"
  "catalog/exchange"
  "catalog/ui"
  "catalog/app"
  "dealersync"
  "testsupport"
  "bench"
  # the journeys drive the programs together
  "tests/journeys"
  # the screen tests drive the programs on a real display
  "tests/screen"
)
