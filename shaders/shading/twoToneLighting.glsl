// Key and fill lighting of a solid surface.
// twoToneLighting(base, n, rd, lights, shadow, ao): the lit colour of a surface of colour base
//   with unit normal n, seen along the unit ray rd:
//     kd = max(dot(n, keyDir), 0), fd = max(dot(n, fillDir), 0),
//     spec = max(dot(n, normalize(keyDir + normalize(-rd))), 0) ^ specExponent (Blinn-Phong),
//     light = keyColour x keyGain x kd x shadow + fillColour x fillGain x fd + ambient,
//     result = base x light x ao + spec x specGain x shadow x ao.
//   shadow dims the key light and the highlight only; ao dims everything. Looking straight along
//   keyDir leaves no half vector: that highlight is 0.
// standardLights(ambient): the warm key from normalize(0.8, 0.6, 0.4), the cool fill from
//   normalize(-0.4, 0.3, -0.6), specular exponent 32 and gain 0.5, with the given ambient.
struct TwoToneLights {
  vec3 keyDir;  // unit, toward the key light
  vec3 fillDir;  // unit, toward the fill light
  vec3 keyColour;
  float keyGain;
  vec3 fillColour;
  float fillGain;
  vec3 ambient;
  float specExponent;
  float specGain;
};

TwoToneLights standardLights(vec3 ambient) {
  return TwoToneLights(normalize(vec3(0.8, 0.6, 0.4)), normalize(vec3(-0.4, 0.3, -0.6)),
                       vec3(1.0, 0.95, 0.9), 1.0, vec3(0.3, 0.35, 0.5), 1.0, ambient, 32.0, 0.5);
}

vec3 twoToneLighting(vec3 base, vec3 n, vec3 rd, TwoToneLights lights, float shadow, float ao) {
  float kd = max(dot(n, lights.keyDir), 0.0);
  float fd = max(dot(n, lights.fillDir), 0.0);
  vec3 halfway = lights.keyDir + normalize(-rd);
  float spec = dot(halfway, halfway) > 0.0
                   ? pow(max(dot(n, normalize(halfway)), 0.0), lights.specExponent)
                   : 0.0;
  vec3 light = lights.keyColour * lights.keyGain * kd * shadow +
               lights.fillColour * lights.fillGain * fd + lights.ambient;
  return base * light * ao + spec * vec3(lights.specGain) * shadow * ao;
}
