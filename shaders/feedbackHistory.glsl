// The previous result of a feedback effect (FeedbackTexture, declared in the effect's head). It
// holds the frame over its whole area, in premultiplied colour; the effect works in input-texture
// space, where the frame is [0, frame].
// history(q, frame): the stored colour at the input-space position q.
// blurredHistory(q, frame, step): 0.4 of q and 0.15 of each of q +- step.x and q +- step.y, as
// straight colour (divided by its alpha where that is above 0), as the input is read.
#include "alpha.glsl"

vec4 history(vec2 q, vec2 frame) {
  return texture(FeedbackTexture, q / frame);
}

vec4 blurredHistory(vec2 q, vec2 frame, vec2 step) {
  vec4 fb = 0.4 * history(q, frame) +
            0.15 * (history(q + vec2(step.x, 0.0), frame) + history(q - vec2(step.x, 0.0), frame) +
                    history(q + vec2(0.0, step.y), frame) + history(q - vec2(0.0, step.y), frame));
  return unpremultiplyInput(fb);
}
