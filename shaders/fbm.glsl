// fbm(p, octaves): sum of up to 5 octaves of valueNoise, in [0, 1 - 2^-octaves).
#include "valueNoise.glsl"

float fbm(vec2 p, int octaves) {
  float val = 0.0;
  float amp = 0.5;
  float freq = 1.0;
  for (int i = 0; i < 5; i++) {
    if (i >= octaves) break;
    val += amp * valueNoise(p * freq);
    freq *= 2.0;
    amp *= 0.5;
  }
  return val;
}
