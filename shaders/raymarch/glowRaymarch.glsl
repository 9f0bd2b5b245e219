// Sphere tracing with near-miss glow.
// glowRaymarch(ro, rd, settings) -> MarchResult: marches the scene `mapSimple` from ro along the
//   unit ray rd, at most MAX_STEPS samples. Each sample d at dist adds
//   exp(-|d| x glowFalloff) x glowStep to the glow (signedGlow: exp(-d x glowFalloff) x glowStep);
//   then d < minDist is a hit, which ends the march at the sampled point; else a sample taken
//   beyond maxDist ends it as a miss; else dist grows by d x stepMult. Running out of samples is a
//   miss. The glow is capped at 10 after the loop.
//   Options: guardNaN turns a NaN distance into 0.1 before it is used, guardInf an infinite one;
//   twoSided hits at |d| < minDist, so that a ray inside the solid steps back out, but never
//   behind ro, and a negative distance at ro is a hit at distance 0.
// marchSettings(minDist, maxDist, stepMult, glowFalloff, glowStep): settings without options.
// nearMissGlow(colour, glow, gain): what every pixel, hit or not, adds: colour x glow x gain x 2.
// The program defines MAX_STEPS and `float mapSimple(vec3 p)` (before or after this file).

float mapSimple(vec3 p);

struct MarchSettings {
  float minDist;
  float maxDist;
  float stepMult;
  float glowFalloff;
  float glowStep;
  bool signedGlow;
  bool guardNaN;
  bool guardInf;
  bool twoSided;
};

struct MarchResult {
  bool hit;
  float dist;   // distance marched: to the hit, or when the march ended
  vec3 point;   // the last point sampled, ro + rd x dist on a hit
  float glow;   // glow sum, at most 10
};

MarchSettings marchSettings(float minDist, float maxDist, float stepMult, float glowFalloff,
                            float glowStep) {
  return MarchSettings(minDist, maxDist, stepMult, glowFalloff, glowStep, false, false, false,
                       false);
}

MarchResult glowRaymarch(vec3 ro, vec3 rd, MarchSettings s) {
  MarchResult m = MarchResult(false, 0.0, ro, 0.0);
  for (int i = 0; i < MAX_STEPS; i++) {
    m.point = ro + rd * m.dist;
    float d = mapSimple(m.point);
    if ((s.guardNaN && isnan(d)) || (s.guardInf && isinf(d))) d = 0.1;
    m.glow += exp(-(s.signedGlow ? d : abs(d)) * s.glowFalloff) * s.glowStep;
    bool hit = s.twoSided ? (abs(d) < s.minDist || (d < 0.0 && m.dist <= 0.0)) : d < s.minDist;
    if (hit) {
      m.hit = true;
      break;
    }
    if (m.dist > s.maxDist) break;
    m.dist += d * s.stepMult;
    if (s.twoSided) m.dist = max(m.dist, 0.0);
  }
  m.glow = min(m.glow, 10.0);
  return m;
}

vec3 nearMissGlow(vec3 colour, float glow, float gain) {
  return colour * glow * gain * 2.0;
}
