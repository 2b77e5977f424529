/*
 * Turns each plot's bevel rectangle from the control catalogue into a PixelRect, built on the
 * first call and kept in a static; later catalogue changes go unseen.
 */
#include "plotting/PlotAreas.h"

#include "form/Catalogue.h"

namespace bls {

namespace {

PixelRect AreaOf(ControlId bevel) {
  const ClientRect r = ClientRectOf(bevel);
  return {r.left, r.top, r.width, r.height};
}

}  // namespace

const PixelRect& DispersionArea() {
  static const PixelRect area = AreaOf(ControlId::Bevel1);
  return area;
}

const PixelRect& DetGArea() {
  static const PixelRect area = AreaOf(ControlId::Bevel3);
  return area;
}

const PixelRect& MapArea() {
  static const PixelRect area = AreaOf(ControlId::Bevel2);
  return area;
}

}  // namespace bls
