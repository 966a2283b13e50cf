"""Arguments checked as Python checks its own: TypeError for a value of the
wrong type, ValueError for one out of range, each naming the argument.
Any integer type counts as an integer (int, numpy's, a DataFrame cell's):
whatever `numbers.Integral` takes, and whatever has `__index__`."""
import numbers
import operator


def whole(name, value, least, most):
    """The value as an int from `least` to `most`."""
    if isinstance(value, bool) or not isinstance(value, numbers.Integral) and not hasattr(value, "__index__"):
        raise TypeError(f"{name} must be an integer, not {type(value).__name__}")
    value = operator.index(value)
    if not least <= value <= most:
        raise ValueError(f"{name} must be from {least} to {most}, not {value}")
    return value


def seconds(name, value):
    """A positive number of seconds as a float, or None."""
    if value is None:
        return None
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError(f"{name} must be a number of seconds, not {type(value).__name__}")
    if not value > 0:
        raise ValueError(f"{name} must be a positive number of seconds, not {value}")
    return float(value)


def text(name, value):
    """A str (bytes read as UTF-8)."""
    if isinstance(value, (bytes, bytearray)):
        return bytes(value).decode("utf-8", errors="replace")
    if not isinstance(value, str):
        raise TypeError(f"{name} must be a str, not {type(value).__name__}")
    return value

