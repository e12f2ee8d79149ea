// The sprite tinted red, alpha kept (premultiplied in, premultiplied out; u_alphaTexture as in
// grey.frag).
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_alphaTexture;
void main() {
    float a = texture2D(u_alphaTexture, v_texCoord).g;
    vec4 c = texture2D(u_texture, v_texCoord);
    c = vec4(c.rgb * a, c.a * a) * v_color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    vec3 red = vec3(min(c.a, grey * 0.5 + c.a * 0.55), grey * 0.35, grey * 0.3);
    gl_FragColor = vec4(red, c.a);
}
