// The common uniforms of an effect fragment shader; the plug-in's own uniforms follow, then
// fragmentVaryings.glsl.
uniform sampler2D InputTexture;
uniform vec2 MaxUV;
uniform vec2 Resolution;
uniform float Time;
