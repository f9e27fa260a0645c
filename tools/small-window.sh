# Sourced by the picture scripts: writes to $1 the product settings with the
# 960 x 540 window their pictures are drawn in.
small_window_product() {
  python3 - "$1" <<'PY'
import json, sys
with open("config/product.json") as f:
    product = json.load(f)
product["window"] = {"width": 960, "height": 540}
with open(sys.argv[1], "w") as f:
    json.dump(product, f)
PY
}
