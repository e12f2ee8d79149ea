// A one-dimensional Gaussian blur along u_blurOffset (one texel in that direction); the taps
// spread u_blurStrength * 2 texels apart, so a strength of 0 leaves the picture unchanged.
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec2 u_blurOffset;
uniform float u_blurStrength;
void main() {
    vec2 step = u_blurOffset * u_blurStrength * 2.0;
    vec4 sum = texture2D(u_texture, v_texCoord) * 0.2270270;
    sum += texture2D(u_texture, v_texCoord + step * 1.0) * 0.1945946;
    sum += texture2D(u_texture, v_texCoord - step * 1.0) * 0.1945946;
    sum += texture2D(u_texture, v_texCoord + step * 2.0) * 0.1216216;
    sum += texture2D(u_texture, v_texCoord - step * 2.0) * 0.1216216;
    sum += texture2D(u_texture, v_texCoord + step * 3.0) * 0.0540541;
    sum += texture2D(u_texture, v_texCoord - step * 3.0) * 0.0540541;
    sum += texture2D(u_texture, v_texCoord + step * 4.0) * 0.0162162;
    sum += texture2D(u_texture, v_texCoord - step * 4.0) * 0.0162162;
    gl_FragColor = sum * v_color;
}
