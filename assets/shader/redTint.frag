// The sprite tinted red, alpha kept (premultiplied in, premultiplied out).
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    vec3 red = vec3(min(c.a, grey * 0.5 + c.a * 0.55), grey * 0.35, grey * 0.3);
    gl_FragColor = vec4(red, c.a);
}
