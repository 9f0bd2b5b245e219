// The shape of a single-pass effect whose camera travels along a flight (FlightTravel.h).
#pragma once

#include "FlightTravel.h"
#include "SinglePassEffect.h"

// A single-pass effect whose camera (or the centre it orbits) travels along its flight: the pass
// also gets the uniform `TravelZ`, the plug-in's `double travelZ() const` of the frame, which
// works the travel out in double and reduces it where the scene repeats (a private member the
// plug-in shows this base as a friend).
template <class Plugin>
class TravellingEffect : public SinglePassEffect<Plugin> {
 protected:
  using SinglePassEffect<Plugin>::SinglePassEffect;

  void DrawPass(const FFGLTextureStruct&, float) override {
    this->shader.Set("TravelZ", static_cast<float>(static_cast<const Plugin&>(*this).travelZ()));
    this->quad.Draw();
  }
};
