#version 410 core
// One feedback step: the previous result zoomed, turned and shifted about the frame centre,
// folded by the mirror mode, blurred, optionally split into shifted red and blue and inverted,
// hue-turned, desaturated and darkened, with the live input composited over it. Drawn with
// scaledQuadVertexShader, so uv is in input-texture space: the frame occupies [0, MaxUV], and so
// do all positions here.
uniform sampler2D InputTexture;
uniform sampler2D FeedbackTexture;
uniform vec2 MaxUV;
uniform float FeedbackAmount;
uniform float Zoom;
uniform float Rotate;
uniform vec2 Offset;
uniform float HueShift;
uniform float SatDecay;
uniform float BriDecay;
uniform float BlurAmount;
uniform int MirrorMode;
uniform float ChannelShift;
uniform float InvertFeedback;
#include "fragmentVaryings.glsl"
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

  // 2. Zoom, turn and shift about the centre: a zoom above 1 enlarges the fed-back picture, the
  // picture turns counter-clockwise by Rotate degrees and moves against Offset.
  vec2 center = frame * 0.5;
  vec2 p = uv - center;
  p = p / max(Zoom, 0.001);
  float rad = Rotate * PI / 180.0;
  p = rot2d(rad) * p;
  p = p + Offset * frame;
  vec2 fbUV = p + center;

  // 3. Mirror.
  fbUV = applyMirror(fbUV, MirrorMode, frame);

  // 4. Blur: the centre and four taps BlurAmount x 4 texels away, as straight colour.
  vec2 q = clamp(fbUV, vec2(0.0), frame);
  vec2 texel = 1.0 / vec2(textureSize(FeedbackTexture, 0));
  vec2 blurStep = texel * (BlurAmount * 4.0);
  vec4 fb = blurredHistory(q, frame, blurStep);

  // 5. Channel split: red read ChannelShift x 8 texels to the right, blue as far to the left.
  if (ChannelShift > 0.001) {
    vec2 s = vec2(ChannelShift * 8.0 * texel.x, 0.0);
    fb.r = blurredHistory(q + s, frame, blurStep).r;
    fb.b = blurredHistory(q - s, frame, blurStep).b;
  }

  // 6. Nothing is fed back from outside the frame.
  if (fbUV.x < 0.0 || fbUV.x > frame.x || fbUV.y < 0.0 || fbUV.y > frame.y) fb = vec4(0.0);

  // 7. Inversion of the colour; the alpha stays.
  if (InvertFeedback > 0.5) fb.rgb = 1.0 - fb.rgb;

  // 8. Hue turn, saturation and brightness decay of the fed-back colour.
  vec3 hsv = rgb2hsv(fb.rgb);
  hsv.x = fract(hsv.x + HueShift);
  hsv.y = hsv.y * (1.0 - SatDecay);
  hsv.z = hsv.z * (1.0 - BriDecay);
  fb.rgb = hsv2rgb(hsv);

  // 9. The live input over the feedback.
  vec3 rgb = mix(fb.rgb, cIn.rgb, 1.0 - FeedbackAmount);
  float a = max(cIn.a, fb.a * FeedbackAmount);
  fragColor = premultiplyOutput(rgb, a);
}
