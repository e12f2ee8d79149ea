// The sprite with an outline u_OutlineWidth pixels wide, in the colour a_color, around its
// opaque pixels: the outline shows where a neighbour within that distance is opaque.
// Sample offsets of a few texels on a 2048 page need more than mediump's 10 bits, or the
// picture shifts by half a texel and the outline reaches unevenly; highp where there is one.
// u_alphaTexture is the picture's alpha plane (white for a picture without one): see grey.frag.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_alphaTexture;
uniform vec2 u_textureSize;
uniform float u_OutlineWidth;
uniform vec4 a_color;
float alphaAt(vec2 uv) {
    return texture2D(u_texture, uv).a * texture2D(u_alphaTexture, uv).g;
}
void main() {
    float a = texture2D(u_alphaTexture, v_texCoord).g;
    vec4 c = texture2D(u_texture, v_texCoord);
    c = vec4(c.rgb * a, c.a * a);
    vec2 texel = u_OutlineWidth / max(u_textureSize, vec2(1.0));
    float near = 0.0;
    for (int i = 0; i < 16; i++) {
        float angle = 6.2831853 * float(i) / 16.0;
        vec2 direction = vec2(cos(angle), sin(angle));
        near = max(near, alphaAt(v_texCoord + direction * texel));
        near = max(near, alphaAt(v_texCoord + direction * texel * 0.5));
    }
    vec4 outline = vec4(a_color.rgb * a_color.a, a_color.a) * near;
    gl_FragColor = c + outline * (1.0 - c.a);
}
