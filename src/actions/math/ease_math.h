#pragma once

/// The curves of the easing actions. Each maps a time from 0 to 1 to an eased time; the back and
/// elastic ones overshoot.
namespace ZiDadiva::CCEaseMath {

float BackIn(float t);
float BackOut(float t);
float BackInOut(float t);
float BounceIn(float t);
float BounceOut(float t);
float BounceInOut(float t);
float CubicIn(float t);
float CubicOut(float t);
float ExponentialIn(float t);
float ExponentialOut(float t);
float ExponentialInOut(float t);
float SineIn(float t);
float SineOut(float t);
float SineInOut(float t);
float ElasticIn(float t, float period);
float ElasticOut(float t, float period);
float ElasticInOut(float t, float period);
float PowerIn(float t, float rate);
float PowerOut(float t, float rate);
float PowerInOut(float t, float rate);

}  // namespace ZiDadiva::CCEaseMath
