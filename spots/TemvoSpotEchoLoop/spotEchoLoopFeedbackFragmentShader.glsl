#version 410 core
// One feedback step: the previous result, zoomed and turned about the frame centre and pulled by
// the blobs near each pixel, folded by the mirror mode, blurred, hue-turned and darkened, with
// the live input composited over it. Drawn with scaledQuadVertexShader, so uv is in input-texture
// space: the frame occupies [0, MaxUV], and so do all positions here.
uniform sampler2D InputTexture;
uniform sampler2D FeedbackTexture;
uniform vec2 MaxUV;
uniform float Time;
#include "blobUniformBlock.glsl"
uniform float FeedbackAmount;
uniform float Zoom;
uniform float RotationSpeed;
uniform float HueShift;
uniform float BlurAmount;
uniform float InfluenceRadius;
uniform float BriDecay;
uniform int MirrorMode;
#include "fragmentVaryings.glsl"
#include "constants.glsl"
#include "alpha.glsl"
#include "rgb2hsv.glsl"
#include "hsv2rgb.glsl"
#include "rot2d.glsl"
#include "applyMirror.glsl"
#include "clampToFrame.glsl"
#include "feedbackHistory.glsl"

void main() {
  // The frame's extent; an input without pixels has a MaxUV component of 0, and every position
  // then lies at 0 on that axis whatever it is divided by.
  vec2 frame = max(MaxUV, vec2(1.0e-6));

  // 1. Input, never blended with the texels beyond the frame.
  vec2 inputSize = vec2(textureSize(InputTexture, 0));
  vec4 cIn = unpremultiplyInput(texture(InputTexture, clampToFrame(uv, MaxUV, inputSize)));

  // 2.-3. Blob weights: a Gaussian of radius "Influence" x the frame's width around each blob.
  vec2 center = frame * 0.5;
  float totalWeight = 0.0;
  vec2 weightedOffset = vec2(0.0);
  float weightedRotation = 0.0;
  float weightedZoom = 0.0;
  float spread = (InfluenceRadius * InfluenceRadius) * (frame.x * frame.x);
  for (int i = 0; i < BlobCount && i < 20; i++) {
    vec2 blobCenter = Blobs[i].xy * frame;
    float blobMass = sqrt(Blobs[i].z) * 2.0 + 0.3;
    float dist = length(uv - blobCenter);
    // A Gaussian of width 0 weighs nothing, on the centroid too.
    float influence = spread > 0.0 ? exp(-(dist * dist) / spread) : 0.0;
    float weight = influence * blobMass;
    totalWeight += weight;
    weightedOffset += (blobCenter - center) * weight * 0.02;
    weightedRotation += (i % 2 == 0 ? 1.0 : -1.0) * weight;
    weightedZoom += weight * 0.02;
  }

  // 4. Zoom about the centre.
  vec2 p = uv - center;
  float scale = mix(1.0, Zoom * 2.0, 0.5) + weightedZoom;
  p = p / max(scale, 0.001);

  // 5. Rotation, sped up where even-indexed blobs dominate and slowed where odd ones do.
  float angle = RotationSpeed * PI * 0.02;
  if (totalWeight > 0.0) angle = angle * (1.0 + weightedRotation / totalWeight);
  p = rot2d(angle) * p;

  // 6. Pull toward the blobs.
  p = p + weightedOffset;
  vec2 fbUV = p + center;

  // 7. Mirror.
  fbUV = applyMirror(fbUV, MirrorMode, frame);

  // 8. Blur: the centre and four taps BlurAmount x 4 texels away. The history holds
  // premultiplied colour; it is read back as straight colour, as the input is.
  vec2 q = clamp(fbUV, vec2(0.0), frame);
  vec2 texel = 1.0 / vec2(textureSize(FeedbackTexture, 0));
  float r = BlurAmount * 4.0;
  vec4 fb = blurredHistory(q, frame, texel * r);

  // 9. Nothing is fed back from outside the frame.
  if (fbUV.x < 0.0 || fbUV.x > frame.x || fbUV.y < 0.0 || fbUV.y > frame.y) fb = vec4(0.0);

  // 10. Hue turn and brightness decay of the fed-back colour.
  vec3 hsv = rgb2hsv(fb.rgb);
  hsv.x = fract(hsv.x + HueShift);
  hsv.z = hsv.z * (1.0 - BriDecay);
  fb.rgb = hsv2rgb(hsv);

  // 11. The live input over the feedback.
  vec3 rgb = mix(fb.rgb, cIn.rgb, 1.0 - FeedbackAmount);
  float a = max(cIn.a, fb.a * FeedbackAmount);
  fragColor = premultiplyOutput(rgb, a);
}
