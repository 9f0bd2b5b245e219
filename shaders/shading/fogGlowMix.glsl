// fogGlowMix(inputColour, hit, lit, fog, glow, brightness, blend): the last stage of a solid
//   raymarcher. The scene colour is lit x fog on a hit and black on a miss; the glow (see
//   nearMissGlow) is added on every pixel, the sum is scaled by brightness (1.0 for none), and the
//   result is mixed with the input: input x (1 - blend) + scene x blend, exactly the input at
//   blend 0 and exactly the scene at blend 1. Write it with opaqueOutput.
vec3 fogGlowMix(vec3 inputColour, bool hit, vec3 lit, float fog, vec3 glow, float brightness,
                float blend) {
  vec3 scene = hit ? lit * fog : vec3(0.0);
  scene = (scene + glow) * brightness;
  // Written out and kept precise: drivers that compute mix as x + (y - x) * a miss y at a = 1.
  precise vec3 mixed = inputColour * (1.0 - blend) + scene * blend;
  return mixed;
}
